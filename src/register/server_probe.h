#pragma once
// Why a connection to the register's server failed, told from the state of
// the connection, never from its message: the server writes its messages in
// its own language (lc_messages) and the client library in the user's.
#include <string>

#include "register/register_server.h"

namespace santei {

// Tries the server once more, as the failed connection did (the same
// target, the same password or none), and says what stood in the way:
// nothing answering at the address (Unreachable), a password wanted and none
// given (PasswordNeeded), a password given and refused (LoginRefused), or
// anything else the server refused (Other: no such database, no entry for
// the user, too many connections ...). The password goes to this target only.
ServerFailure ServerFailureProbe(const RegisterServer& server, const std::string& password);

}  // namespace santei
