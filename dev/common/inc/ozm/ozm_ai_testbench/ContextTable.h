#pragma once

// A context described as rows: each row names a resource, its kind and its
// attributes. The bench makes the real framework resource of each row when
// the context is built (see Bench::Describe).
//
// Kinds and their attributes (an attribute left out takes its default):
//   variable   type (bool, u8, s8, u32, f32, string; u32; s8 in the
//              global and shared contexts only), value (0). In the
//              global context a name with points ("state.game.level") is
//              made under its groups.
//   panel      values (its six plane values; a plane 2 ahead, 1.5 by 0.5),
//              states ("name:frames ..."): videos of that many frames as
//              its states, found under "<name>.states".
//   text       value: a 16-bit text, given in UTF-8.
//   interpolator  duration (1000 ms), loop (0), start (0), end (1): a
//              linear curve of floats.
//   sound      (global and shared only) a sound of the sound engine, whose
//              instances the test can count; a name with points is made
//              under its groups ("sound.click"). length (none: it plays
//              until stopped): milliseconds after which each play ends by
//              itself and the sound's stop signal comes, its position
//              moving with the clock meanwhile.
//   block      script: the block's commands, one a line; the block notes
//              its start in the bench's journal before they run.
//   geometry   distance (50): a clickable square of side 2 straight ahead.
//   shaded     layers (4), distance (50): a geometry's square drawn once
//              per layer, each with a pixel effect of four texture stages
//              ("<name>_layer<i>", the geometry's pixel effect i).
//   rail       yaw (0): a rail of three vertices left to right.
//   video      frames (10), rate (25), keyframes ("name:frame name:frame").
//   widgets    file: a widget file's text ("{ok:button position(vector2,
//              0.1, 0.2) ...}"); its widgets are found under the row's name.
//   model      clips ("name:seconds[:loop] ..."; "clip:0.5"): an actor
//              model of the animation libraries' test figure; its clips
//              are found under it ("<model>.walk") and start without a
//              transition, so each finishes when its seconds are up.
//   actor      model (the model's full path, "w4_z06_n260.figure"): an
//              actor of it, whose finish signal reports each clip.
//   multiactor model (full path), copies (2): the model's actors "0",
//              "1" ... under the row.
//   multigeometry  model (a geometry's full path), copies (2): copies of
//              the geometry "0", "1" ...; more than 1,024 makes none, with
//              a warning.
//   fader      duration (1000 ms): an animation interpolator of two
//              animations, 0 rising from 0 to 1 and 1 falling back.
//   effect     stages (2; or 4): a pixel effect of that many texture
//              stages, with its coordinate matrices and UV scrolls.
//   particles  type (sprite; or geometry), maximum (8), orbital (1: the
//              orbital forces "orbit0" ... its orbital solver follows),
//              rate (100 a second): a particle system of the effects
//              engine whose particles live until killed; its renderer is
//              "<name>.renderer".
//   flare      a lens flare of two sprites.
//   node       position ("0 0 0"): a bare scene node there.
//   ai         class, init (the init file's text; empty without it).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ai_bench {

using Attributes = std::map<std::string, std::string>;

struct Row {
    std::string name;
    std::string kind;
    Attributes attributes;

    // The attribute's text, or `fallback` when the row has none.
    std::string Get(const std::string& key, const std::string& fallback = "") const;

    bool operator==(const Row&) const = default;
};

class ContextTable {
public:
    // "global", "shared" or a node's name such as "w6_z01_n021".
    explicit ContextTable(std::string context) : m_Context(std::move(context)) {}

    ContextTable& Add(std::string name, std::string kind, Attributes attributes = {});

    const std::string& Context() const { return m_Context; }
    const std::vector<Row>& Rows() const { return m_Rows; }

    bool IsNode() const { return m_Context != "global" && m_Context != "shared"; }

    // The numbers of a node's name "w%d_z%02d_n%03d"; false when the name is
    // no node's.
    static bool ParseNode(const std::string& name, uint8_t& world, uint8_t& zone, uint16_t& node);

private:
    std::string m_Context;
    std::vector<Row> m_Rows;
};

} // namespace ai_bench
