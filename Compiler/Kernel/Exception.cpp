#include "Kernel/Exception.h"

Exception::Exception() { setMessage(QStringLiteral("An exception occurred")); }
Exception::~Exception() = default;
const char* Exception::what() const noexcept { return what_.constData(); }
void Exception::setMessage(const QString& message) { what_ = message.toLatin1(); }

WriteError::WriteError() { setMessage(QStringLiteral("A WriteError exception occurred.")); }

RenameError::RenameError(const QString& message) : message_(message) { setMessage(message_); }

IllegalIdentifier::IllegalIdentifier(const QString& identifier)
    : identifier_(identifier),
      text_(QStringLiteral("An IllegalIdentifier exception occurred. Identifier: %1").arg(identifier)) {
  setMessage(text_);
}

IllegalReference::IllegalReference(const QString& reference)
    : reference_(reference),
      text_(QStringLiteral("An IllegalReference exception occurred. Identifier: %1").arg(reference)) {
  setMessage(text_);
}

InvalidParameter::InvalidParameter(const QString& className, const QString& functionName, const QString& parameterName,
                                   const QString& message)
    : className_(className),
      functionName_(functionName),
      parameterName_(parameterName),
      message_(message),
      text_(QStringLiteral("An InvalidParameter exception occurred. Function: %1::%2. Parameter: %3")
                .arg(className, functionName, parameterName)) {
  setMessage(text_);
}

UnresolvedReference::UnresolvedReference(const QString& reference)
    : reference_(reference),
      text_(QStringLiteral("An UnresolvedReference exception occurred. Unresolved reference: %1").arg(reference)) {
  setMessage(text_);
}

ReferenceInUse::ReferenceInUse(const QString& reference)
    : reference_(reference), text_(QStringLiteral("A ReferenceInUse exception occurred. Reference: ") + reference) {
  setMessage(text_);
}

NoSuchItem::NoSuchItem() { setMessage(QStringLiteral("A NoSuchItem exception occurred.")); }

VLCommunicationError::VLCommunicationError(const QString& detail)
    : text_(QStringLiteral("An error occurred communicating with the VL kernel: %1").arg(detail)) {
  setMessage(text_);
}

VLCommunicationNoVLError::VLCommunicationNoVLError(const QString& detail)
    : VLCommunicationError(QString()),
      text_(QStringLiteral("No VL kernel was found when communicating with the VL kernel: %1").arg(detail)) {
  setMessage(text_);
}

LibraryBuildError::LibraryBuildError() = default;

KernelError::KernelError(const QString& functionCall, const QString& returnValue, const QString& errorString)
    : functionCall_(functionCall),
      returnValue_(returnValue),
      errorString_(errorString),
      text_(QStringLiteral("An external function call to the kernel failed. Function call: %1").arg(functionCall)) {
  setMessage(text_);
}

KernelBusy::KernelBusy(const QString& functionCall)
    : functionCall_(functionCall),
      text_(QStringLiteral("An external function call to the kernel failed due to kernel being busy. Function call: %1")
                .arg(functionCall)) {
  setMessage(text_);
}

KernelSocketError::KernelSocketError(const QString& message) : message_(message) { setMessage(message_); }

SyntaxError::SyntaxError(const QString& message) : message_(message) { setMessage(message_); }

NoValue::NoValue(const QString& message) : message_(message) { setMessage(message_); }

MissingResultVariable::MissingResultVariable(const QString& varName, const QString& message)
    : NoValue(message), varName_(varName) {}

const char* KernelConnectionLost::what() const noexcept { return "Lost connection to the kernel."; }

UnsafeDirectory::UnsafeDirectory(const QString& message) { setMessage(message); }
