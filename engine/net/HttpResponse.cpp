/*
 * Stores a finished transfer's outcome and body in the response, moving the error text and bytes
 * into place.
 */
#include "net/HttpResponse.h"

namespace eng {

void HttpResponse::setResult(long code, bool succeeded, std::string error) {
    m_code = code;
    m_succeeded = succeeded;
    m_error = std::move(error);
}

void HttpResponse::setBody(std::vector<char> body, bool truncated) {
    m_body = std::move(body);
    m_truncated = truncated;
}

}  // namespace eng
