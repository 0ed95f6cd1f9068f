#include "app/formhlav.h"

// Moving values between the active page and the image. Until the pages exist the image is the
// only copy, so there is nothing to store or show.
void TFormHlav::StorePageToImage() {}
void TFormHlav::ShowActivePage() {}
void TFormHlav::RefreshPage() {}
