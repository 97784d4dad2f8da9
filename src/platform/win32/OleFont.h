#pragma once

#include "platform/FontDisp.h"

#include <string_view>

struct IDispatch;

namespace tesmora::platform {

/// The system's OLE standard font object, made with OleCreateFontIndirect and
/// reached through its dispatch interface, by the published dispatch ids. It
/// behaves as the system's font does: its size, for one, keeps to the
/// screen's pixel grid (10 points read back as 9.75 at 96 dpi).
class OleFont final : public IFontDisp {
public:
    /// A font of face `name` and `size` points, normal weight, upright.
    /// Throws std::runtime_error when the system makes no font.
    OleFont(std::u16string_view name, CY size);
    ~OleFont() override;
    OleFont(const OleFont&) = delete;
    OleFont& operator=(const OleFont&) = delete;

    /// The property's value as the font's dispatch interface answers it;
    /// throws std::runtime_error when the font refuses.
    Variant GetProperty(DISPID id) override;
    /// Sets the property, the font coercing the value to the property's own
    /// type; throws std::runtime_error when the font refuses.
    void PutProperty(DISPID id, const Variant& value) override;

private:
    ::IDispatch* font_ = nullptr;
};

} // namespace tesmora::platform
