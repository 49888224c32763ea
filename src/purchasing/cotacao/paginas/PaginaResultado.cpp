// A result page of the quotation screen.
#include "purchasing/cotacao/paginas/PaginaResultado.h"

#include "frame/session/CasasDecimais.h"

#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::compras {

namespace {

// The order must match the ten texts mostra() builds for each line, since both are placed by
// position.
const QStringList TitulosResultado{QStringLiteral("Cód"),         QStringLiteral("Referência"), QStringLiteral("Descrição"),
                                   QStringLiteral("Quantd"),      QStringLiteral("IPI"),        QStringLiteral("Preço"),
                                   QStringLiteral("Preço + IPI"), QStringLiteral("Créd ICMS"),  QStringLiteral("Fornecedor"),
                                   QStringLiteral("Cód Fornecedor")};

} // namespace

void PaginaResultado::monta()
{
    // m_grade is a reference to the screen's pointer, so this assignment also hands the grid to
    // the screen. mostra() needs it done first.
    auto* l = new QVBoxLayout(this);
    m_grade = grade(this, m_nomeGrade, TitulosResultado);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(m_grade);
}

void PaginaResultado::mostra(const QList<TLinhaResultado>& linhas)
{
    QTableWidget* g = m_grade;
    // One row more than the results, so three lines give four rows and an empty result still shows
    // a blank one. clearContents() then drops the previous texts but keeps the titles.
    g->setRowCount(int(linhas.size()) + 1);
    g->clearContents();
    int r = 0;
    for (const TLinhaResultado& l : linhas) {
        // Without a supplier, the IPI, price, ICMS and supplier code are blank rather than zero;
        // the price with IPI is written either way.
        const QStringList textos{QString::number(l.cdProduto), l.dsReferencia, l.nmProduto, zv::casas::formataQtd(l.nrQtd, false),
                                 l.temFornecedor() ? dois(l.nrIPI) : QString(), l.temFornecedor() ? dois(l.vlPreco) : QString(),
                                 dois(l.valor), l.temFornecedor() ? dois(l.nrICMS) : QString(), l.nmFornecedor,
                                 l.temFornecedor() ? QString::number(l.cdFornecedor) : QString()};
        for (int col = 0; col < textos.size(); ++col)
            g->setItem(r, col, new QTableWidgetItem(textos[col]));
        ++r;
    }
}

} // namespace zv::compras
