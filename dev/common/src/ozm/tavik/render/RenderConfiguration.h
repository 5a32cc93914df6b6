#pragma once

namespace orvo {
class ConfigOverride;
class Configuration;
} // namespace orvo

namespace tavik::render {

// The configuration files that may override the rendering engine's keys,
// read in this order: a key of the later file beats the earlier one.
constexpr const char* kConfigOverrideFile = "/ozmdir/orvo_config.xml";
constexpr const char* kCardConfigOverrideFile = "/ozmdir/orvo_config_card.xml";

// The framework's own defaults (textures clamp on every axis), then the
// optional override files; a missing file is skipped without a word.
void FillConfigOverride(orvo::ConfigOverride& overrides);

// Capabilities the probe reports but that one adapter gets wrong: per-pixel
// projected textures on that vendor's boards without pixel shaders.
void ApplyAdapterRules(orvo::Configuration& configuration);

} // namespace tavik::render
