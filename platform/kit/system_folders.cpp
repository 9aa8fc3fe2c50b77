#include "platform/kit/environment.h"
#include "platform/kit/user_folders.h"

namespace karven {

UserFolders user_folders() { return xdg_user_folders(system_environment); }

}  // namespace karven
