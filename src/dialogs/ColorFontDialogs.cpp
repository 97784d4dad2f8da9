// Placeholder: the colour and font dialogs of cCommonDialog are being written.
#include "dialogs/cCommonDialog.h"

namespace tesmora {

bool cCommonDialog::VBChooseColor(ChooseColorArgs&) { return false; }
std::int32_t cCommonDialog::CustomColor(std::int16_t) { return -1; }
void cCommonDialog::CustomColor(std::int16_t, std::int32_t) {}
bool cCommonDialog::VBChooseFont(ChooseFontArgs&) { return false; }
void cCommonDialog::FillCustomColors() {}

} // namespace tesmora
