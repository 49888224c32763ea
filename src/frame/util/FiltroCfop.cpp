/*
 * Restricts a line edit in two layers: the key filter refuses non-digits as they are typed, and
 * the validator judges the whole text each edit would leave.
 */
#include "frame/util/FiltroCfop.h"
#include "frame/util/FiltrosTecla.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class ValidadorCfop : public QValidator {
public:
    ValidadorCfop(QChar primeiro, QObject* dono)
        : QValidator(dono)
        , m_primeiro(primeiro)
    {
    }
    State validate(QString& texto, int&) const override
    {
        if (texto.size() > 4)
            return Invalid;
        for (QChar c : texto)
            if (c < u'0' || c > u'9')
                return Invalid;
        // Short codes are already Acceptable, so "5" alone passes when `primeiro` is 5.
        return texto.isEmpty() || texto.at(0) == m_primeiro ? Acceptable : Invalid;
    }

private:
    QChar m_primeiro;
};

} // namespace

void FiltroCfop(QLineEdit* campo, QChar primeiro)
{
    AplicaFiltro(campo, Filtro::SoDigito);
    campo->setMaxLength(4);
    // The edit does not own its validator; parenting ties their lifetimes.
    campo->setValidator(new ValidadorCfop(primeiro, campo));
}
