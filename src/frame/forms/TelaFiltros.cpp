/*
 * Turns a DescricaoTelaFiltros into live widgets: a heading, one horizontal layout per row of
 * pieces, and the print and leave buttons at the foot. The constructor walks the rows, has
 * criaPeca make each widget, and itself decides placement, label buddies and stretching. The names
 * in the description end up as object names, which is how peca<T>() finds a field afterwards, so a
 * name changed there must change in the callers too.
 */
#include "frame/forms/TelaFiltros.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QWidget* criaPeca(QWidget* tela, const PecaFiltro& p)
{
    const QString nome = p.nome ? QString::fromLatin1(p.nome) : QString();
    QWidget* w = nullptr;
    // A new Tipo needs a case here: without one w stays null and is used as a widget below.
    switch (p.tipo) {
    case PecaFiltro::Tipo::Rotulo:
        w = new QLabel(p.texto, tela);
        break;
    case PecaFiltro::Tipo::Texto: {
        auto* e = new QLineEdit(tela);
        if (p.tamanho > 0)
            e->setMaxLength(p.tamanho);
        w = e;
        break;
    }
    case PecaFiltro::Tipo::Data:
        w = CampoDataTela(tela, p.nome);
        break;
    case PecaFiltro::Tipo::Lista: {
        auto* c = new QComboBox(tela);
        c->setEditable(p.editavel);
        // Enter in an editable combo then does not add the typed text to the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(280);
        w = c;
        break;
    }
    case PecaFiltro::Tipo::Codigo: {
        auto* c = new QComboBox(tela);
        c->setEditable(true);
        c->setMaximumWidth(90);
        c->setEnabled(false);
        w = c;
        break;
    }
    case PecaFiltro::Tipo::Opcoes: {
        auto* g = new TGrupoOpcoes(nome, p.texto, p.itens, tela);
        g->setItemIndex(p.valor);
        w = g;
        break;
    }
    case PecaFiltro::Tipo::Marca: {
        auto* m = new QCheckBox(p.texto, tela);
        m->setChecked(p.valor == 1);
        w = m;
        break;
    }
    case PecaFiltro::Tipo::Nota: {
        auto* l = new QLabel(p.texto, tela);
        l->setWordWrap(true);
        w = l;
        break;
    }
    }
    if (!nome.isEmpty())
        w->setObjectName(nome);
    if (!p.dica.isEmpty())
        w->setToolTip(p.dica);
    return w;
}

} // namespace

TTelaFiltros::TTelaFiltros(const DescricaoTelaFiltros& d, QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QString::fromLatin1(d.nome));
    setWindowTitle(d.titulo);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(d.cabecalho, this, true));
    for (const QList<PecaFiltro>& linha : d.linhas) {
        auto* l = new QHBoxLayout;
        QLabel* rotulo = nullptr;
        bool estica = true;
        for (const PecaFiltro& p : linha) {
            QWidget* w = criaPeca(this, p);
            l->addWidget(w);
            // Only the piece right after a caption becomes its buddy: in caption, text, date the
            // date gets none.
            if (rotulo && p.tipo != PecaFiltro::Tipo::Rotulo)
                rotulo->setBuddy(w);
            // The cast holds because criaPeca makes a QLabel for Rotulo; of two captions in a row
            // the second replaces the first.
            rotulo = p.tipo == PecaFiltro::Tipo::Rotulo ? static_cast<QLabel*>(w) : nullptr;
            if (p.tipo == PecaFiltro::Tipo::Nota || p.tipo == PecaFiltro::Tipo::Lista)
                estica = false;
        }
        // A row without a note or name combo is packed to the left; otherwise those pieces may
        // take the spare width.
        if (estica)
            l->addStretch();
        raiz->addLayout(l);
    }
    BotaoImprimir = BotaoTela(this, d.nomeImprimir, QStringLiteral("&Imprimir"));
    if (!d.dicaImprimir.isEmpty())
        BotaoImprimir->setToolTip(d.dicaImprimir);
    BotaoSair = BotaoTela(this, d.nomeSair, QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BotaoImprimir, BotaoSair}));
    connect(BotaoSair, &QPushButton::clicked, this, [this] { fecha(); });
}

#include "moc_TelaFiltros.cpp"
