#include "aftersale/entregas/paginas/TelaEntrega.h"

#include "platform/core/Currency.h"

namespace zv::posvenda {

QString TelaEntrega::quantidade(double q) const
{
    return zv::formataNumero(q, m_casasQtd, false);
}

} // namespace zv::posvenda
