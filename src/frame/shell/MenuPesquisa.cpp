/*
 * Turns menu captions into a one-column table that can be searched, and leads from a table row
 * back to its menu action. monta() fills m_itens in sorted order; filtra() only rebuilds
 * m_visiveis, the positions in m_itens that match, so a row number is an index into m_visiveis and
 * not into m_itens. The delegate reads the filter from the model at each paint, so the highlighted
 * words and the rows kept follow the same text.
 */
#include "frame/shell/MenuPesquisa.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Funcoes.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>

namespace {

QString semEComercial(QString texto) { return texto.remove(QLatin1Char('&')); }

bool indexavel(const QAction* a)
{
    // Compared once the "&" is removed, so "C&onsultas" is found here as "Consultas".
    static const QStringList topo = {QStringLiteral("Cadastros"), QStringLiteral("Movimentação"), QStringLiteral("Consultas"),
                                     QStringLiteral("Relatórios"), QStringLiteral("Utilitários"), QStringLiteral("Janela"),
                                     QStringLiteral("Ajuda")};
    if (a->isSeparator() || a->text() == QLatin1String("-"))
        return false;
    const QString c = semEComercial(a->text());
    return !topo.contains(c) && c.contains(QLatin1String("...")) && a->isVisible();
}

} // namespace

TMenuPesquisa::TMenuPesquisa(QObject* parent)
    : QAbstractTableModel(parent)
{
    setObjectName(QStringLiteral("adoMenuPesquisa"));
}

void TMenuPesquisa::monta(const QMenuBar* menu)
{
    beginResetModel();
    m_itens.clear();
    auto adiciona = [this](QAction* a) {
        // Cut to 100 characters; the folded copy is kept so that sorting does not fold both
        // captions at every comparison.
        const QString d = semEComercial(a->text()).left(100);
        m_itens.push_back({d, zv::db::dobra(d), a});
    };
    // Second level, then third level, as the original table was filled.
    for (QAction* topo : menu->actions())
        if (QMenu* m = topo->menu())
            for (QAction* a : m->actions())
                if (indexavel(a))
                    adiciona(a);
    for (QAction* topo : menu->actions())
        if (QMenu* m = topo->menu())
            for (QAction* a : m->actions())
                if (QMenu* sub = a->menu())
                    for (QAction* b : sub->actions())
                        if (indexavel(b))
                            adiciona(b);
    // Captions that fold to the same text are ordered by their exact text, and identical ones keep
    // the order they were added in.
    std::stable_sort(m_itens.begin(), m_itens.end(), [](const Item& x, const Item& y) {
        return x.dobrada != y.dobrada ? x.dobrada < y.dobrada : x.descricao < y.descricao;
    });
    m_visiveis.clear();
    for (int i = 0; i < int(m_itens.size()); ++i)
        m_visiveis.push_back(i);
    // The rebuilt table starts unfiltered, so a search in force has to be applied again with
    // filtra().
    m_filtro.clear();
    endResetModel();
}

void TMenuPesquisa::filtra(const QString& texto)
{
    beginResetModel();
    m_filtro = texto.trimmed();
    m_visiveis.clear();
    for (int i = 0; i < int(m_itens.size()); ++i)
        if (zv::db::casaBusca(m_itens[i].descricao, m_filtro, zv::db::Busca::Contem))
            m_visiveis.push_back(i);
    endResetModel();
}

QAction* TMenuPesquisa::acao(int linha) const
{
    if (linha < 0 || linha >= int(m_visiveis.size()))
        return nullptr;
    // Null as well when the action was deleted after monta(), since the item holds it in a
    // QPointer.
    return m_itens[m_visiveis[linha]].acao;
}

int TMenuPesquisa::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(m_visiveis.size()); }
int TMenuPesquisa::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : 1; }

QVariant TMenuPesquisa::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= int(m_visiveis.size()) || papel != Qt::DisplayRole)
        return {};
    return m_itens[m_visiveis[indice.row()]].descricao;
}

QVariant TMenuPesquisa::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao == 0)
        return QStringLiteral("DESCRICAO");
    return {};
}

TDestaquePesquisa::TDestaquePesquisa(const TMenuPesquisa* modelo, QObject* parent)
    : DelegadoDestaque(parent), m_modelo(modelo)
{
}

std::vector<std::pair<QString, bool>> TDestaquePesquisa::pedacos(const QString& texto, const QString& pesquisa)
{
    std::vector<std::pair<QString, bool>> r;
    for (const TrechoTexto& t : TrechosDestacados(texto, pesquisa))
        r.emplace_back(t.texto, t.destacado);
    return r;
}

void TDestaquePesquisa::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    // paint() is const in Qt, yet the words must be current before the base class draws, hence the
    // cast.
    const_cast<TDestaquePesquisa*>(this)->definePalavras(m_modelo->filtro());
    DelegadoDestaque::paint(pintor, opcao, indice);
}

#include "moc_MenuPesquisa.cpp"
