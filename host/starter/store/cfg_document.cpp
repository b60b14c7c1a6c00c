#include "cfg_document.h"
