// The vendor's support telephone number, named in the calibration's failure messages. It is
// a setting of the installation: the first line of the file support_phone.txt in the program
// folder. No such file is shipped; without it the messages leave out the sentence that says
// whom to call.
#pragma once

#include <string>

namespace printing {

constexpr const char* kSupportPhoneFile = "support_phone.txt";

// The number as the file's bytes give it: the first line, without blanks at either end and
// without control characters, at most 40 characters. Empty when there is none.
std::string ParseSupportPhone(const std::string& bytes);

// The number from the program folder's file; empty when the file is missing or unreadable.
std::string ReadSupportPhone(const std::string& programFolder);

// " Contact Tressimond at " + number + "." after a message's last sentence, or nothing
// without a number.
std::string ContactSentence(const std::string& programFolder);

}  // namespace printing
