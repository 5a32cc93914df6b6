#pragma once

// Turns the world's sources into the game data the engine mounts:
//
//   data.dsc                     the data's preferences, as they stand
//   common/, shared/             the global and the shared context
//   nodes/w<w>_z<zz>_n<nnn>/     one node context each
//
// A context folder holds resource descriptions (*.dsc), logic init files
// (ai/<class>/<name>.ai) and command scripts (command_block/<name>.cmd),
// checked and copied; the builder writes the list of its resource files. A
// node folder also holds its description ("node.dsc", with
// "orientations.dsc"), the recipe of its panorama ("panorama.dsc") and its
// hotspots ("hotspots.dsc"), which become the context's own record, a
// texture box with its bundle and the hotspots with their bigfile. The global
// context gets the 3D hand cursor's description ("hand_cursor.bin"). The
// sounds are made from their recipe into the sound folder (Sounds.h).
//
// Any context may hold the pictures of its interface ("pictures.dsc",
// Pictures.h), its panels and videos ("panels.dsc", Panels.h), widget
// resources written as records ("widgets.dsc", Widgets.h), widget files
// ("widgets/<name>.dsc"), interpolator curves ("curves/<name>.dsc") and
// cursor rails ("rails/<name>.dsc" with their splines "rails/<name>.spl",
// carrying a hotspot of the context or none) and animated actors' models with their clips ("actors/<model>.dsc",
// Actors.h), which its resource descriptions name. The global
// context's fonts ("font/<name>.dsc", Lettering.h) become the engine's
// fonts; the first letters the pictures.

#include "Lettering.h"
#include "WorldNames.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace demo {

class WorldBuilder {
public:
    WorldBuilder(std::filesystem::path sources, std::filesystem::path output);

    // Throws SourceError at the first faulty source, std::exception on any
    // other failure.
    void Build();

    // The node contexts written.
    size_t NodeCount() const { return m_Nodes; }

private:
    // `list` names the resource files already written into `target`.
    void BuildContext(const std::filesystem::path& source, const std::filesystem::path& target, bool node,
                      std::string list = {});
    void BuildNode(const std::filesystem::path& source);
    // The sounds' bank, project and descriptions from "sound/sounds.dsc",
    // when the world has sounds.
    void BuildSounds();
    // The fonts of "common/font/", the first one kept for the pictures.
    void BuildFonts();
    // The travel panel's pictures of "common/zip.dsc", in the travel
    // folder, once the nodes they show are known.
    void BuildThumbnails();
    std::string Source(const std::filesystem::path& path) const;

    std::filesystem::path m_Sources;
    std::filesystem::path m_Output;
    size_t m_Nodes = 0;
    std::optional<Lettering> m_Lettering;
    // What the contexts define, read before any context is built.
    WorldNames m_Names;
};

} // namespace demo
