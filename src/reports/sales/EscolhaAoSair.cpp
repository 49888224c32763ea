/*
 * Watches a filter combo for the loss of focus and settles the text typed in it: a text that names
 * an entry chooses it, another raises the warning. identificaAoSair merely creates the watcher,
 * which is a child of the combo and is destroyed with it.
 */
#include "reports/sales/EscolhaAoSair.h"

#include "frame/forms/FiltroRelatorio.h"
#include "platform/db/Identificacao.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace zv::relvendas {

namespace {

// Installed after the list's own filter, so it runs before the list turns the text into "<<TODOS>>".
class IdentificaAoSair : public QObject {
public:
    IdentificaAoSair(QComboBox* combo, const QString& aviso)
        : QObject(combo)
        , m_combo(combo)
        , m_aviso(aviso)
    {
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Opening a pop-up also takes the focus away, but the user has not left the box then.
        if (objeto == m_combo && evento->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
            identifica();
        // The event is not consumed, so the list's own filter still sees it.
        return QObject::eventFilter(objeto, evento);
    }

private:
    void identifica()
    {
        const TListaCodigos* lista = TListaCodigos::de(m_combo);
        const QString texto = m_combo->currentText().trimmed();
        if (!lista || texto.isEmpty() || lista->valida())
            return;
        QStringList nomes;
        QList<qint64> codigos;
        // Both lists keep one element per combo entry, so the index found is also the combo's.
        // "Silva | 12" gives "Silva"; an entry without a code gives an empty name.
        for (int i = 0; i < m_combo->count(); ++i) {
            const QVariant codigo = m_combo->itemData(i);
            nomes << (codigo.isValid() ? m_combo->itemText(i).section(QLatin1Char('|'), 0, 0).trimmed() : QString());
            codigos << codigo.toLongLong();
        }
        const int i = zv::db::indiceIdentificado(nomes, texto, codigos);
        if (i >= 0 && m_combo->itemData(i).isValid()) {
            m_combo->setCurrentIndex(i);
            m_combo->setEditText(m_combo->itemText(i));
            return;
        }
        zv::mensagens().avisa(m_aviso);
    }

    QComboBox* m_combo;
    QString m_aviso;
};

} // namespace

void identificaAoSair(QComboBox* combo, const QString& aviso)
{
    new IdentificaAoSair(combo, aviso);
}

} // namespace zv::relvendas
