#include "engine/graphics/shaders/shader_source.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/assets/data_reader.hpp"
#include "engine/core/math/color.hpp"
#include "engine/io/yaml.hpp"

namespace engine {
namespace {

/// One "#vertex NAME" or "#fragment NAME" section.
struct Stage {
  std::string name;
  std::string code;
};

struct Sections {
  std::string head;
  std::string common;
  std::vector<Stage> vertex;
  std::vector<Stage> fragment;
};

/// Every section starts with a #line directive, so that the driver's messages point into the file.
Sections Split(std::string_view text, const std::string& fileName) {
  Sections sections;
  std::string* current = &sections.head;
  std::istringstream lines{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::string directive, name;
    std::istringstream(line) >> directive >> name;
    const bool inHead = current == &sections.head;
    if (inHead && directive == "---") {
      current = &sections.common;
    } else if (!inHead && (directive == "#vertex" || directive == "#fragment")) {
      auto& stages = directive == "#vertex" ? sections.vertex : sections.fragment;
      current = &stages.emplace_back(name).code;
    } else {
      *current += line + '\n';
      continue;
    }
    *current = "#line " + std::to_string(number + 1) + '\n';
  }
  if (sections.fragment.empty()) {
    throw DataError(fileName + ':' + std::to_string(number) + ": expected a head, \"---\" and a #fragment section");
  }
  return sections;
}

/// Leaves `value` alone when the key is absent.
template <class T>
void Read(const DataNode& node, T& value) {
  if (!node.IsNone()) DataReader().ReadInto(node, value);
}

void ReadQueue(const DataNode& node, int& queue) {
  using Named = std::pair<std::string_view, int>;
  static constexpr Named kQueues[] = {{"Background", RenderQueue::kBackground},
                                      {"Geometry", RenderQueue::kGeometry},
                                      {"AlphaTest", RenderQueue::kAlphaTest},
                                      {"Transparent", RenderQueue::kTransparent},
                                      {"Overlay", RenderQueue::kOverlay}};
  if (node.IsNone()) return;
  const auto named = std::ranges::find(kQueues, node.AsText(), &Named::first);
  queue = named != std::end(kQueues) ? named->second : node.AsInt();
}

BlendState ReadBlend(const DataNode& node) {
  const auto factors = DataReader().Read<std::vector<BlendFactor>>(node);
  if (factors.size() != 2 && factors.size() != 4) node.Fail("blend takes two or four factors");
  return {factors[0], factors[1], factors[factors.size() - 2], factors.back()};
}

StencilState ReadStencil(const DataNode& node) {
  node.AllowOnly({"reference", "test", "pass", "fail", "depthFail"});
  StencilState stencil;
  Read(node["reference"], stencil.reference);
  Read(node["test"], stencil.test);
  Read(node["pass"], stencil.pass);
  Read(node["fail"], stencil.fail);
  Read(node["depthFail"], stencil.depthFail);
  return stencil;
}

RenderState ReadState(const DataNode& node) {
  RenderState state;
  if (const auto* blend = node.Find("blend")) state.blend = ReadBlend(*blend);
  if (const auto* stencil = node.Find("stencil")) state.stencil = ReadStencil(*stencil);
  Read(node["depthTest"], state.depthTest);
  Read(node["depthWrite"], state.depthWrite);
  Read(node["colorWrite"], state.colorWrite);
  Read(node["cull"], state.cull);
  if (const auto* offset = node.Find("offset")) {
    if (offset->Items().size() != 2) offset->Fail("offset takes a factor and units");
    state.offsetFactor = offset->Items()[0].AsFloat();
    state.offsetUnits = offset->Items()[1].AsFloat();
  }
  return state;
}

/// A pass that names no section gets the one without a name, if there is one.
std::string FindStage(const std::vector<Stage>& stages, const DataNode* name) {
  const auto stage = std::ranges::find(stages, name ? name->AsText() : "", &Stage::name);
  if (stage != stages.end()) return stage->code;
  if (name) name->Fail("there is no section \"" + name->AsText() + '"');
  return {};
}

ShaderPass ReadPass(const DataNode& node, const Sections& sections) {
  node.AllowOnly(
      {"tag", "vertex", "fragment", "blend", "depthTest", "depthWrite", "colorWrite", "cull", "offset", "stencil"});
  ShaderPass pass;
  if (const auto* tag = node.Find("tag")) pass.tag = tag->AsText();
  pass.state = ReadState(node);
  pass.vertexCode = FindStage(sections.vertex, node.Find("vertex"));
  pass.fragmentCode = FindStage(sections.fragment, node.Find("fragment"));
  return pass;
}

/// `subShader` comes with what the head says for all sub-shaders.
SubShader ReadSubShader(const DataNode& node, SubShader subShader, const Sections& sections) {
  Read(node["level"], subShader.level);
  Read(node["renderType"], subShader.renderType);
  ReadQueue(node["queue"], subShader.queue);
  for (const auto& pass : node["passes"].Items()) subShader.passes.push_back(ReadPass(pass, sections));
  if (subShader.passes.empty()) subShader.passes.push_back(ReadPass(DataNode::Map(), sections));
  for (const auto& pass : subShader.passes) {
    if (pass.fragmentCode.empty()) node.Fail("every pass must name its fragment section");
  }
  return subShader;
}

std::vector<SubShader> ReadSubShaders(const DataNode& head, const Sections& sections) {
  if (head["subShaders"].Items().empty()) return {ReadSubShader(head, {}, sections)};
  if (const auto* passes = head.Find("passes")) passes->Fail("with subShaders, the passes belong inside them");

  SubShader shared;
  Read(head["renderType"], shared.renderType);
  ReadQueue(head["queue"], shared.queue);
  std::vector<SubShader> subShaders;
  for (const auto& node : head["subShaders"].Items()) {
    node.AllowOnly({"level", "queue", "renderType", "passes"});
    subShaders.push_back(ReadSubShader(node, shared, sections));
  }
  return subShaders;
}

ShaderProperty ReadProperty(const DataNode& node) {
  if (const auto vector = ReadShaderVector(node)) return {.name = node.Key(), .value = *vector};
  return {.name = node.Key(), .texture = DataReader().Read<FallbackTexture>(node)};
}

}  // namespace

std::optional<Vector4> ReadShaderVector(const DataNode& node) {
  if (node.IsList() && node.Items().size() <= 4) {
    Vector4 vector{0, 0, 0, node.Items().size() == 3 ? 1.0f : 0.0f};
    for (int axis = 0; const auto& number : node.Items()) vector[axis++] = number.AsFloat();
    return vector;
  }
  if (!node.IsScalar()) return std::nullopt;
  if (node.TryDouble()) return Vector4{node.AsFloat(), 0, 0, 0};
  if (!node.AsText().starts_with('#')) return std::nullopt;
  const auto color = Color::FromHex(node.AsText());
  if (!color) node.Fail("expected a colour such as \"#FF8000\"");
  return color->ToVector();
}

ShaderSource ShaderSource::Parse(std::string_view text, const std::string& fileName) {
  const Sections sections = Split(text, fileName);
  const DataNode head = ParseYaml(sections.head, fileName);
  head.AllowOnly({"name", "keywords", "properties", "queue", "renderType", "passes", "subShaders"});

  ShaderSource source;
  source.name = head.Require("name").AsText();
  for (const auto& keyword : head["keywords"].Items()) source.keywords.emplace_back(keyword.AsText());
  if (source.keywords.size() > kMostKeywords) head["keywords"].Fail("too many keywords");
  for (const auto& property : head["properties"].Members()) source.properties.push_back(ReadProperty(property));
  source.subShaders = ReadSubShaders(head, sections);
  source.commonCode = sections.common;
  return source;
}

}  // namespace engine
