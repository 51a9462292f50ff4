#pragma once
#include "model/messages.h"
#include "model/object.h"

// The Select menu as operations on the object's selection and hidden tables.
// Hidden faces and vertices are never selected by them, except by SelectAll's
// texture points. Each ends with the statistics recounted. Those that walk the
// face stream report "Unhandled face type!" as a fatal error and stop.
namespace gv {

void SelectAll(ObjectRecord& object, Messages& messages);
void SelectNone(ObjectRecord& object, Messages& messages);
void SelectInvert(ObjectRecord& object, Messages& messages);
void SelectHide(ObjectRecord& object, Messages& messages);
void SelectUnhide(ObjectRecord& object, Messages& messages);

void SelectFacesNone(ObjectRecord& object, Messages& messages);
void SelectFacesAll(ObjectRecord& object, Messages& messages);
void SelectFacesInvert(ObjectRecord& object, Messages& messages);
void SelectFacesSameEnvLevel(ObjectRecord& object, Messages& messages);
void SelectFacesSameAlpha(ObjectRecord& object, Messages& messages);
void SelectFacesHide(ObjectRecord& object, Messages& messages);
void SelectFacesUnhide(ObjectRecord& object, Messages& messages);

void SelectVerticesNone(ObjectRecord& object);
void SelectVerticesAll(ObjectRecord& object);
void SelectVerticesInvert(ObjectRecord& object);
void SelectVerticesHide(ObjectRecord& object);
void SelectVerticesUnhide(ObjectRecord& object);

void SelectStsNone(ObjectRecord& object, Messages& messages);
void SelectStsAll(ObjectRecord& object, Messages& messages);
void SelectStsInvert(ObjectRecord& object, Messages& messages);

}  // namespace gv
