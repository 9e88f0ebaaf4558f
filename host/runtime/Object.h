// SPDX-License-Identifier: MIT
/// @file
/// TObject and TPersistent: the roots of the class tree, with class names for messages and
/// the copy convention (Assign asks the source to AssignTo when it does not know the class).
#pragma once

#include <functional>
#include <string>

namespace kovo {

/// The root of the class tree.
class TObject {
  public:
    /// Frees the object; derived classes release what they hold.
    virtual ~TObject() = default;
    /// The class name as written in the source, without the namespace ("TBitmap").
    std::string ClassName() const;
};

/// The plain event: Sender is the object that fires it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

/// An object that can be copied from another with Assign.
class TPersistent : public TObject {
  public:
    /// Copies Source into this object. The default hands the work to Source->AssignTo and
    /// raises EConvertError "Cannot assign a <source class> to a <this class>" when neither
    /// side knows the other.
    virtual void Assign(TPersistent* Source);

  protected:
    /// Copies this object into Dest; called by Dest->Assign for a class Dest does not know.
    /// The default raises EConvertError.
    virtual void AssignTo(TPersistent* Dest);

  private:
    void AssignError(TPersistent* Source);
};

}  // namespace kovo
