#pragma once
// Everything the window code needs from the control layer.
#include "platform/vcl_app.h"
#include "platform/vcl_base.h"
#include "platform/vcl_controls.h"
#include "platform/vcl_form.h"
#include "platform/vcl_menu.h"
#include "platform/vcl_pages.h"
#include "platform/vcl_services.h"
