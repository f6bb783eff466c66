#include "platform/core/TextBlock.h"

#include <utility>

namespace platform {

TTextBlock::TTextBlock(QString &&text) : m_text(std::move(text))
{
    // Our own writable block: a shared text or one over raw characters is
    // copied here, once.
    if (!m_text.isEmpty())
        m_text.data();
}

TTextBlock::~TTextBlock()
{
    // The block itself still holds its own reference here, so this never
    // brings the count to zero.
    if (m_prepaid > 0)
        m_text.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(m_prepaid);
}

TTextBlock::TTextBlock(TTextBlock &&other) noexcept
    : m_prepaid(std::exchange(other.m_prepaid, 0)), m_text(std::move(other.m_text))
{
}

TTextBlock &TTextBlock::operator=(TTextBlock &&other) noexcept
{
    if (this == &other)
        return *this;
    TTextBlock gone(std::move(*this));
    m_prepaid = std::exchange(other.m_prepaid, 0);
    m_text = std::move(other.m_text);
    return *this;
}

QString TTextBlock::Slice(qsizetype from, qsizetype count)
{
    Q_ASSERT(from >= 0 && count >= 0 && from + count <= m_text.size());
    if (count == 0)
        return QString(m_text.constData(), 0);
    QString::DataPointer &block = m_text.data_ptr();
    char16_t *at = block.data() + from;
    // Inside the block, or the block's own terminator at its end.
    at[count] = u'\0';
    if (m_prepaid == 0) {
        constexpr int batch = 4096;
        block.d_ptr()->ref_.fetchAndAddRelaxed(batch);
        m_prepaid = batch;
    }
    --m_prepaid;
    return QString(QString::DataPointer(block.d_ptr(), at, count));
}

} // namespace platform
