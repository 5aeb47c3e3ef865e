// RawImage: draws a texture (by name) or a part of it, chosen by a uv rectangle (0..1).
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::string_view TypeName() const override { return "RawImage"; }

  const std::string& texture() const { return texture_; }
  void SetTexture(std::string_view name) { texture_ = std::string(name); }
  const Rect& uvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv) { uvRect_ = uv; }

 private:
  std::string texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
