#pragma once

#include "platform/ColorFontRecords.h"
#include "platform/FontObject.h"

#include <string>

namespace tesmora::platform {

/// The standard font object: a font description whose properties are read
/// and written by dispatch id. Boolean properties take any non-zero number as
/// true, `Bold` and `Weight` are two views of one weight, and a name keeps
/// only its text before the first NUL.
class StdFont final : public IFontDisp {
public:
    /// A font with no face name, size 0 and normal weight.
    StdFont() = default;

    /// The value of property `id`; throws std::runtime_error for an id the
    /// font does not have.
    Variant GetProperty(DISPID id) override;
    /// Sets property `id`; throws std::runtime_error for an unknown id or a
    /// value that does not convert, and then changes nothing.
    void PutProperty(DISPID id, const Variant& value) override;

private:
    std::u16string name_;
    CY size_{};
    SHORT weight_ = FW_NORMAL;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethrough_ = false;
    SHORT charset_ = 0;
};

} // namespace tesmora::platform
