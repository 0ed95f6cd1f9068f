#include "app/formhlav.h"
#include "image/pages_ui.h"

// Moving values between the active page and the image: the page code on the window's controls.
void TFormHlav::StorePageToImage() { PageUi->StorePageToImage(); }
void TFormHlav::ShowActivePage() { PageUi->ShowActivePage(); }
void TFormHlav::RefreshPage() { PageUi->RefreshPage(); }
