/*
 * Describes the UI components to the component registry, so that their fields can be read and
 * written by name. The enum tables and the Rect conversions give the field types their JSON form,
 * and Prop() ties each field name to a getter and a setter. Writes therefore go through the same
 * setters as code does, with their checks, layout updates and side effects. RegisterUIComponents()
 * makes all the registrations in one call.
 */
#include "engine/ui/ui_registration.h"

#include <functional>

#include "engine/assets/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

// Enumerations are written by member name in files.
NLOHMANN_JSON_SERIALIZE_ENUM(RenderMode, {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                          {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CanvasScaler::ScaleMode,
                             {{CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                              {CanvasScaler::ScaleMode::ScaleWithScreenSize,
                               "ScaleWithScreenSize"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CanvasScaler::ScreenMatchMode,
                             {{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
                               "MatchWidthOrHeight"},
                              {CanvasScaler::ScreenMatchMode::Expand, "Expand"},
                              {CanvasScaler::ScreenMatchMode::Shrink, "Shrink"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Image::Type, {{Image::Type::Simple, "Simple"},
                                           {Image::Type::Sliced, "Sliced"},
                                           {Image::Type::Tiled, "Tiled"},
                                           {Image::Type::Filled, "Filled"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Image::FillMethod, {{Image::FillMethod::Horizontal, "Horizontal"},
                                                 {Image::FillMethod::Vertical, "Vertical"},
                                                 {Image::FillMethod::Radial90, "Radial90"},
                                                 {Image::FillMethod::Radial180, "Radial180"},
                                                 {Image::FillMethod::Radial360, "Radial360"}})
NLOHMANN_JSON_SERIALIZE_ENUM(TextAnchor, {{TextAnchor::UpperLeft, "UpperLeft"},
                                          {TextAnchor::UpperCenter, "UpperCenter"},
                                          {TextAnchor::UpperRight, "UpperRight"},
                                          {TextAnchor::MiddleLeft, "MiddleLeft"},
                                          {TextAnchor::MiddleCenter, "MiddleCenter"},
                                          {TextAnchor::MiddleRight, "MiddleRight"},
                                          {TextAnchor::LowerLeft, "LowerLeft"},
                                          {TextAnchor::LowerCenter, "LowerCenter"},
                                          {TextAnchor::LowerRight, "LowerRight"}})
NLOHMANN_JSON_SERIALIZE_ENUM(FontStyle, {{FontStyle::Normal, "Normal"},
                                         {FontStyle::Bold, "Bold"},
                                         {FontStyle::Italic, "Italic"},
                                         {FontStyle::BoldAndItalic, "BoldAndItalic"}})
NLOHMANN_JSON_SERIALIZE_ENUM(InputField::ContentType,
                             {{InputField::ContentType::Standard, "Standard"},
                              {InputField::ContentType::IntegerNumber, "IntegerNumber"},
                              {InputField::ContentType::DecimalNumber, "DecimalNumber"}})

void to_json(Json& j, const Rect& r) {
  // Four numbers in a list become a JSON array, in the order from_json() expects.
  j = {r.x, r.y, r.width, r.height};
}
void from_json(const Json& j, Rect& r) {
  // The length is checked before indexing, because a const Json does not check array bounds
  // itself.
  if (!j.is_array() || j.size() != 4)
    throw Json::type_error::create(302, "a rect is [x, y, w, h]", &j);
  // get<float>() throws when an element is not a number; the new rectangle is complete before it
  // is assigned, so `r` keeps its old value then.
  r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

namespace {

// A field reached through a getter and a setter of the component.
template <class M, class T, class G, class S>
void Prop(FieldSet<T>& f, const char* name, G get, S set) {
  // M is the type the field has in files, and the getter's result is converted to it. That lets a
  // getter and setter use other types, as Text::SetFont does by taking a string_view while the
  // field is a std::string. The member pointers are captured by value because the lambdas may be
  // called after Prop() has returned.
  f.template Property<M>(
      name, [get](const T& t) { return static_cast<M>(std::invoke(get, t)); },
      [set](T& t, const M& v) { std::invoke(set, t, v); });
}

// The fields shared by Image, RawImage and Text. As a template it names the members through T, so
// it fits each FieldSet<T> without a registration for the base class.
template <class T>
void GraphicFields(FieldSet<T>& f) {
  Prop<Color>(f, "color", &T::color, &T::SetColor);
  Prop<bool>(f, "raycastTarget", &T::raycastTarget, &T::SetRaycastTarget);
}

template <class T>
void SelectableFields(FieldSet<T>& f) {
  // Reads the control's own switch, not IsInteractable(): a control inside a switched-off canvas
  // group still reports its own value as true.
  Prop<bool>(f, "interactable", &T::interactable, &T::SetInteractable);
}

}  // namespace

// Each call pairs a component type with its name and, except for the layout group, a function that
// lists its fields. The names are what data refers to, so renaming one breaks existing files.
void RegisterUIComponents() {
  ComponentRegistry::Register<RectTransform>("RectTransform", [](FieldSet<RectTransform>& f) {
    // Brings in the fields of Transform. The anchored position is kept inside the local position,
    // so if data sets both, the one applied later decides where the element sits.
    f.Base<Transform>();
    // These five setters do not disturb one another's values: changing anchors, pivot or size
    // keeps the anchored position and moves the element instead. They can be applied in any order
    // with the same result, up to rounding.
    Prop<Vector2>(f, "anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    Prop<Vector2>(f, "anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    Prop<Vector2>(f, "pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    Prop<Vector2>(f, "sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    Prop<Vector2>(f, "anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition);
  });
  ComponentRegistry::Register<Canvas>("Canvas", [](FieldSet<Canvas>& f) {
    // Enum fields use the name tables above. A name missing from its table reads as the first
    // pair, so a misspelt render mode becomes ScreenSpaceOverlay without an error.
    Prop<RenderMode>(f, "renderMode", &Canvas::renderMode, &Canvas::SetRenderMode);
    Prop<int>(f, "sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder);
    Prop<float>(f, "planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance);
    // Held as a reference to any component, like the toggle's graphic below, so the field type
    // does not name a camera class.
    Prop<Ref<Component>>(f, "worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera);
  });
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler", [](FieldSet<CanvasScaler>& f) {
    Prop<CanvasScaler::ScaleMode>(f, "uiScaleMode", &CanvasScaler::uiScaleMode,
                                  &CanvasScaler::SetUiScaleMode);
    Prop<float>(f, "scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor);
    Prop<Vector2>(f, "referenceResolution", &CanvasScaler::referenceResolution,
                  &CanvasScaler::SetReferenceResolution);
    Prop<CanvasScaler::ScreenMatchMode>(f, "screenMatchMode", &CanvasScaler::screenMatchMode,
                                        &CanvasScaler::SetScreenMatchMode);
    Prop<float>(f, "matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
                &CanvasScaler::SetMatchWidthOrHeight);
  });
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](FieldSet<CanvasGroup>& f) {
    Prop<float>(f, "alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
    // Works together with the switch on each control: Selectable::IsInteractable() needs both its
    // own value and the resolved group value to be true.
    Prop<bool>(f, "interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable);
    Prop<bool>(f, "blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    Prop<bool>(f, "ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
               &CanvasGroup::SetIgnoreParentGroups);
  });
  ComponentRegistry::Register<Image>("Image", [](FieldSet<Image>& f) {
    GraphicFields(f);
    Prop<std::string>(f, "sprite", &Image::sprite, &Image::SetSprite);
    Prop<Image::Type>(f, "type", &Image::type, &Image::SetType);
    Prop<Image::FillMethod>(f, "fillMethod", &Image::fillMethod, &Image::SetFillMethod);
    // A plain number in files, unlike fillMethod just above, which is written by name.
    Prop<int>(f, "fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin);
    Prop<bool>(f, "fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise);
    Prop<float>(f, "fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    Prop<bool>(f, "preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
  });
  ComponentRegistry::Register<RawImage>("RawImage", [](FieldSet<RawImage>& f) {
    GraphicFields(f);
    Prop<std::string>(f, "texture", &RawImage::texture, &RawImage::SetTexture);
    // Uses the Rect conversions above, so files hold [x, y, w, h] and any other shape throws.
    Prop<Rect>(f, "uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
  });
  ComponentRegistry::Register<Text>("Text", [](FieldSet<Text>& f) {
    GraphicFields(f);
    // SetText() replaces malformed UTF-8 from a file and logs a warning with the object's name, so
    // the component must already belong to an object when this field is written.
    Prop<std::string>(f, "text", &Text::text, &Text::SetText);
    Prop<std::string>(f, "font", &Text::font, &Text::SetFont);
    // The setter raises sizes below 1 to 1, so a file that says 0 reads back as 1.
    Prop<int>(f, "fontSize", &Text::fontSize, &Text::SetFontSize);
    Prop<FontStyle>(f, "fontStyle", &Text::fontStyle, &Text::SetFontStyle);
    Prop<TextAnchor>(f, "alignment", &Text::alignment, &Text::SetAlignment);
  });
  // Registered by name alone, with no field list given here; the name comes from the class's own
  // constant.
  ComponentRegistry::Register<HorizontalLayoutGroup>(HorizontalLayoutGroup::kTypeName);
  // Only the interactable switch is listed; the transition and colours of a button are not fields
  // here and keep what code gives them.
  ComponentRegistry::Register<Button>("Button", [](FieldSet<Button>& f) { SelectableFields(f); });
  ComponentRegistry::Register<Toggle>("Toggle", [](FieldSet<Toggle>& f) {
    SelectableFields(f);
    // Setting the value from data does not raise this toggle's onValueChanged. The group rules
    // still apply: turning it on while active in a group turns the others off with their events,
    // and a strict group can refuse to turn the last one off. The check mark may be set before or
    // after, since both setters bring it in line with the state.
    Prop<bool>(f, "isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    // The check mark; a reference to anything that is not a graphic leaves the toggle without.
    f.Property<Ref<Component>>(
        "graphic", [](const Toggle& t) { return Ref<Component>(t.graphic()); },
        [](Toggle& t, const Ref<Component>& c) { t.SetGraphic(dynamic_cast<Graphic*>(c.get())); });
  });
  ComponentRegistry::Register<InputField>("InputField", [](FieldSet<InputField>& f) {
    SelectableFields(f);
    Prop<int>(f, "characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit);
    Prop<InputField::ContentType>(f, "contentType", &InputField::contentType,
                                  &InputField::SetContentType);
    // Uses the setter without notification, as the toggle does, so filling in a field from data is
    // not reported as a user's edit.
    Prop<std::string>(f, "text", &InputField::text, &InputField::SetTextWithoutNotify);
  });
}

}  // namespace engine::ui
