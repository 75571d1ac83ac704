#pragma once
// The exception family shared by the kernel's class-based code and every
// client. Texts are kept as QString; what() gives them as Latin-1 bytes that
// live as long as the exception ("?" for characters outside Latin-1).

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
  Exception();
  ~Exception() override;
  const char* what() const noexcept override;

protected:
  // Sets the text that what() returns.
  void setMessage(const QString& message);

private:
  QByteArray what_;
};

class WriteError : public Exception {
public:
  WriteError();
};

class RenameError : public Exception {
public:
  explicit RenameError(const QString& message);
  QString errorMessage() const { return message_; }

private:
  QString message_;
};

class IllegalIdentifier : public Exception {
public:
  explicit IllegalIdentifier(const QString& identifier);
  QString getIdentifier() const { return identifier_; }

private:
  QString identifier_;
  QString text_;
};

class IllegalReference : public Exception {
public:
  explicit IllegalReference(const QString& reference);
  QString getReference() const { return reference_; }

private:
  QString reference_;
  QString text_;
};

class InvalidParameter : public Exception {
public:
  InvalidParameter(const QString& className, const QString& functionName, const QString& parameterName,
                   const QString& message);
  QString getClassName() const { return className_; }
  QString getFunctionName() const { return functionName_; }
  QString getParameterName() const { return parameterName_; }
  QString getMessage() const { return message_; }

private:
  QString className_, functionName_, parameterName_, message_;
  QString text_;
};

class UnresolvedReference : public Exception {
public:
  explicit UnresolvedReference(const QString& reference);
  QString getReference() const { return reference_; }

private:
  QString reference_;
  QString text_;
};

class ReferenceInUse : public Exception {
public:
  explicit ReferenceInUse(const QString& reference);
  QString getReference() const { return reference_; }

private:
  QString reference_;
  QString text_;
};

class NoSuchItem : public Exception {
public:
  NoSuchItem();
};

class VLCommunicationError : public Exception {
public:
  explicit VLCommunicationError(const QString& detail);

private:
  QString text_;
};

class VLCommunicationNoVLError : public VLCommunicationError {
public:
  explicit VLCommunicationNoVLError(const QString& detail);

private:
  QString text_;
};

class LibraryBuildError : public Exception {
public:
  LibraryBuildError();
};

class KernelError : public Exception {
public:
  KernelError(const QString& functionCall, const QString& returnValue, const QString& errorString);
  virtual QString getFunctionCall() const { return functionCall_; }
  virtual QString getReturnValue() const { return returnValue_; }
  virtual QString getErrorString() const { return errorString_; }

private:
  QString functionCall_, returnValue_, errorString_;
  QString text_;
};

class KernelBusy : public Exception {
public:
  explicit KernelBusy(const QString& functionCall);
  virtual QString getFunctionCall() const { return functionCall_; }

private:
  QString functionCall_;
  QString text_;
};

class KernelSocketError : public Exception {
public:
  explicit KernelSocketError(const QString& message);

private:
  QString message_;
};

class SyntaxError : public Exception {
public:
  explicit SyntaxError(const QString& message);
  QString getMessage() const { return message_; }

private:
  QString message_;
};

class NoValue : public Exception {
public:
  explicit NoValue(const QString& message);
  QString getMessage() const { return message_; }

private:
  QString message_;
};

class MissingResultVariable : public NoValue {
public:
  MissingResultVariable(const QString& varName, const QString& message);
  QString getVarName() const { return varName_; }

private:
  QString varName_;
};

// Not part of the family above: only a handler for std::exception or for this
// type catches it.
class KernelConnectionLost : public std::exception {
public:
  const char* what() const noexcept override;
};

// The product's private temporary directory could not be made safe to use
// (it is not a directory, belongs to another user or is open to others).
class UnsafeDirectory : public Exception {
public:
  explicit UnsafeDirectory(const QString& message);
};
