/*
 * Fills and reads pick boxes whose entries carry name and code in one text, and wires the print
 * button and help item of the report screens. The text written by preencheNomeCodigo is what
 * codigoDaEntrada and nomeDaEntrada take apart, so the separator must stay the same in all three.
 */
#include "stock/movimento/telas/CaixasFiltro.h"

#include "frame/forms/MdCadastro.h"
#include "platform/ui/Guarda.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>

namespace zv::estoque {

void preencheNomeCodigo(QComboBox* caixa, const QList<TCodigoNome>& lista, const QString& todos)
{
    caixa->clear();
    for (const TCodigoNome& c : lista)
        caixa->addItem(c.nome + QStringLiteral(" | ") + QString::number(c.codigo));
    if (!todos.isEmpty())
        caixa->addItem(todos);
    caixa->setCurrentIndex(todos.isEmpty() ? -1 : caixa->count() - 1);
}

int codigoDaEntrada(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('|'));
    // "Parafuso | 12" gives 12; "Parafuso" alone, or a second field that is not a number, gives
    // -1.
    if (partes.size() < 2)
        return -1;
    bool ok = false;
    const int c = partes[1].trimmed().toInt(&ok);
    return ok ? c : -1;
}

QString nomeDaEntrada(const QString& texto) { return texto.section(QLatin1Char('|'), 0, 0).trimmed(); }

void ligaImprimir(QPushButton* botao, QWidget* tela, std::function<void()> imprime)
{
    QObject::connect(botao, &QPushButton::clicked, tela, [botao, tela, imprime = std::move(imprime)] {
        // Disabled first, so a second click cannot start another print while this one runs.
        botao->setEnabled(false);
        zv::protege(tela, imprime);
        botao->setEnabled(true);
    });
}

void acrescentaAjuda(QWidget* tela, int contexto)
{
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), tela);
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 works while the screen or any widget inside it has the focus.
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tela->addAction(ajuda);
    tela->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(ajuda, &QAction::triggered, tela, [contexto] {
        for (const auto& abre : TFrmMdCadastro::ajudas().funcoes())
            abre(contexto);
    });
}

} // namespace zv::estoque
