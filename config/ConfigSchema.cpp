/*
 * Reads Configuration.xml values as a chain: Find takes the first child of that name under a
 * parent that may be null, Value_Node keeps it only when it holds text, and the readers turn it
 * into a value or the caller's default.
 */
#include "config/ConfigSchema.h"

#include "platform/core/NumberParse.h"

using platform::TXMLNode;

namespace schema {

TXMLNode *Find(TXMLNode *parent, const char *name)
{
    return parent ? parent->ChildNodes().FindNode(QString::fromLatin1(name)) : nullptr;
}

const TXMLNode *Value_Node(TXMLNode *parent, const char *name)
{
    const TXMLNode *node = Find(parent, name);
    return node && node->IsTextElement() ? node : nullptr;
}

bool Is_On(const TXMLNode *valueNode)
{
    // Only the exact text "1" is on, so "true", " 1" or "01" all read as off.
    return valueNode && valueNode->IsTextElement() && valueNode->Text() == QLatin1String("1");
}

bool Is_On(TXMLNode *parent, const char *name)
{
    return Is_On(Value_Node(parent, name));
}

QString Read_Text(TXMLNode *parent, const char *name, const QString &missing)
{
    const TXMLNode *node = Value_Node(parent, name);
    return node ? node->Text() : missing;
}

int Read_Int(TXMLNode *parent, const char *name, int missing, int notANumber)
{
    const TXMLNode *node = Value_Node(parent, name);
    return node ? platform::StrToIntDef(node->Text(), notANumber) : missing;
}

} // namespace schema
