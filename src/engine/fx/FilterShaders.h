#pragma once

#include <string>

// The fragment programs of the camera filters (GLSL ES 3.00 bodies that define `vec4 Filter(vec2 uv)`).
namespace engine::fx::shaders {

const std::string& Grayscale();
const std::string& Blur();
const std::string& Glitch();
const std::string& Bloom();
const std::string& OldFilm();
const std::string& BrokenGlass();
const std::string& Dream();
const std::string& Snow();
const std::string& Rain();
const std::string& Rain2D();

}  // namespace engine::fx::shaders
