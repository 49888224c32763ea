/*
 * Provides a shared filter screen for product reports and two screens built on it, one comparing
 * the sales of two periods and one comparing two margins. The shared constructor creates the
 * lists, connects them and fills them; from then on a change in one list reloads those that depend
 * on it. Printing follows one path in both screens: the choices are copied by filtros(), a report
 * is laid out from a list of columns, the query is opened with the same choices, and its rows go
 * to the preview. The derived constructors add their controls to fixed cells of the shared grid,
 * so the row order there matters.
 */
#include "reports/sales/vendedores/FiltroProdutos.h"

#include "frame/session/CasasDecimais.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/EscolhaAoSair.h"
#include "reports/sales/PecasFiltro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::rel;

namespace zv::relvendas {

QString linhaFiltros(const FiltrosProduto& f)
{
    QString l;
    if (f.apenasAtivos)
        l += QStringLiteral("Somente produtos ativos, ");
    l += f.grupo > 0 ? QStringLiteral("Grupo: %1, ").arg(f.nomeGrupo) : QStringLiteral("Todos Grupos, ");
    l += f.subgrupo > 0 ? QStringLiteral("SubGrupo: %1, ").arg(f.nomeSubgrupo) : QStringLiteral("Todos SubGrupos, ");
    if (f.comProduto)
        l += f.produto > 0 ? QStringLiteral("Produto: %1, ").arg(f.nomeProduto) : QStringLiteral("Todos Produtos, ");
    l += f.fornecedor > 0 ? QStringLiteral("Fornecedor: %1; ").arg(f.nomeFornecedor) : QStringLiteral("Todos Fornecedores.");
    return l;
}

int codigoDoCombo(const QString& texto)
{
    bool ok = false;
    // The flag tells a real code 0 from a failed conversion, which also returns 0. Text with no
    // number in that field therefore gives -1, the same value the lists use for no choice.
    const int c = PegaCampo(texto, QStringLiteral("|"), 2).trimmed().toInt(&ok);
    return ok ? c : -1;
}

} // namespace zv::relvendas

using namespace zv::relvendas;

namespace {

// Returns only the combo box. The list object behind it is found again through TListaCodigos::de,
// which is how the helpers below reach the codes and names.
QComboBox* combo(QWidget* pai, const char* nome)
{
    // "name | code" entries typed in upper case, "<<Todos>>" last and chosen.
    TListaCodigos* l = TListaCodigos::criaEscolha(pai, nome);
    l->defineTodos(QStringLiteral("<<Todos>>"));
    l->combo()->setMinimumWidth(300);
    return l->combo();
}

void enche(QComboBox* c, const QList<TCodigoNome>& itens)
{
    TListaCodigos::Itens l;
    // Names go in upper case to match the way entries are typed. The code travels beside the name,
    // so it need not be parsed back out of the text.
    for (const TCodigoNome& i : itens)
        l.append({i.nome.toUpper(), i.codigo});
    TListaCodigos::de(c)->preenche(l);
}

int codigoDe(const QComboBox* c) { return TListaCodigos::de(c)->codigoOu(-1); }

QString nomeDoCombo(const QComboBox* c) { return TListaCodigos::de(c)->nome(); }

} // namespace

TFrmFiltroProdutos::TFrmFiltroProdutos(QWidget* parent, bool comItem)
    : TTelaMdi(parent)
{
    auto* raiz = new QVBoxLayout(this);
    m_grade = new QGridLayout;
    raiz->addLayout(m_grade);
    cbxFornecedor = combo(this, "cbxFornecedor");
    cbxGrupo = combo(this, "cbxGrupo");
    cbxSubGrupo = combo(this, "cbxSubGrupo");
    // The row counter advances after the field, so a label and its field share a row. The three
    // lists take rows 0 to 2, and the check box lands on row 3, or on row 4 when the item list
    // takes row 3. The derived screens rely on these numbers when they place controls on row 4.
    int linha = 0;
    for (auto [c, nome, texto] : {std::tuple{cbxFornecedor, "lblFornecedor", "Fornecedor"}, std::tuple{cbxGrupo, "lblGrupo", "Grupo"},
                                  std::tuple{cbxSubGrupo, "lblSubGrupo", "Subgrupo"}}) {
        m_grade->addWidget(RotuloCampo(this, nome, QString::fromLatin1(texto), c), linha, 0);
        m_grade->addWidget(c, linha++, 1, 1, 3);
    }
    // The item list exists only when asked for. The code that uses it later tests the pointer
    // first, and new uses must do the same.
    if (comItem) {
        cbxItem = combo(this, "cbxItem");
        m_grade->addWidget(RotuloCampo(this, "lblItem", QStringLiteral("Item"), cbxItem), linha, 0);
        m_grade->addWidget(cbxItem, linha++, 1, 1, 3);
    }
    ckbProdutosAtivos = marcaFiltro(this, "ckbProdutosAtivos", QStringLiteral("Apenas produtos ativos"));
    ckbProdutosAtivos->setChecked(true);
    m_grade->addWidget(ckbProdutosAtivos, linha, 1);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));
    // The combo is captured by value, so each connection keeps its own pointer after the loop
    // moves on. The list contains cbxItem even when it is null, hence the test.
    for (QComboBox* c : {cbxFornecedor, cbxGrupo, cbxSubGrupo, cbxItem})
        if (c)
            connect(TListaCodigos::de(c), &TListaCodigos::mudou, this, [this, c] { mudouEm(c); });
    identificaAoSair(cbxFornecedor, QStringLiteral("Fornecedor não encontrado!"));
    identificaAoSair(cbxGrupo, QStringLiteral("Grupo não encontrado!"));
    identificaAoSair(cbxSubGrupo, QStringLiteral("Subgrupo não encontrado!"));
    if (cbxItem)
        identificaAoSair(cbxItem, QStringLiteral("Item não encontrado!"));
    // The call waits inside a lambda until printing is asked for, when the derived screen is
    // complete, so its own imprime() runs.
    new TImpressaoGuardada(btnImprimir, [this] { imprime(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt deletes the screen once it closes, so it must be created with new, and a plain pointer to
    // it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    carregaFornecedores();
    // The order counts: subgroups are read by the group chosen, and items by group, subgroup and
    // supplier, so the lists that are read from are filled first.
    enche(cbxGrupo, TNEGLojaConsultas::getGrupos());
    carregaSubgrupos();
    carregaItens();
}

void TFrmFiltroProdutos::carregaFornecedores()
{
    QList<TCodigoNome> l;
    // Supplier records carry more than the lists take, so just the code and name are copied into
    // the pair that enche() accepts.
    for (const TDadosFornecedor& f : TNEGLojaConsultas::getFornecedores(true, false))
        l << TCodigoNome{f.codigo, f.nome};
    enche(cbxFornecedor, l);
}

void TFrmFiltroProdutos::carregaSubgrupos()
{
    enche(cbxSubGrupo, TNEGLojaConsultas::getSubgrupos(codigoDe(cbxGrupo)));
}

void TFrmFiltroProdutos::carregaItens()
{
    if (!cbxItem)
        return;
    // The lists give -1 for all, but this query is passed 0 in that case: -1 becomes 0, while 12
    // stays 12.
    const auto positivo = [](int c) { return c > 0 ? c : 0; };
    enche(cbxItem, TNEGLojaConsultas::getProdutos(positivo(codigoDe(cbxGrupo)),
                                                  positivo(codigoDe(cbxSubGrupo)),
                                                  positivo(codigoDe(cbxFornecedor)),
                                                  ckbProdutosAtivos->isChecked(), false));
}

// Suppliers and groups do not depend on the other lists, so they stay as they are. A change of
// item falls through both branches, since no list is loaded from it.
void TFrmFiltroProdutos::mudouEm(QComboBox* c)
{
    // Another choice (a text that named no code is "<<Todos>>" by now) reloads the lists under it.
    if (c == cbxGrupo) {
        // Subgroups must reload before items, because the item query reads the subgroup combo and
        // would otherwise use the choice left from the previous group.
        carregaSubgrupos();
        carregaItens();
    } else if (c == cbxSubGrupo || c == cbxFornecedor) {
        carregaItens();
    }
}

// Takes one copy of the choices, so that the heading line and the query of a report work from the
// same values.
FiltrosProduto TFrmFiltroProdutos::filtros() const
{
    FiltrosProduto f;
    f.apenasAtivos = ckbProdutosAtivos->isChecked();
    f.grupo = codigoDe(cbxGrupo);
    f.nomeGrupo = nomeDoCombo(cbxGrupo);
    f.subgrupo = codigoDe(cbxSubGrupo);
    f.nomeSubgrupo = nomeDoCombo(cbxSubGrupo);
    // Records whether the screen has an item list. When it has none, the product fields keep their
    // defaults and linhaFiltros() skips them.
    f.comProduto = cbxItem != nullptr;
    if (cbxItem) {
        f.produto = codigoDe(cbxItem);
        f.nomeProduto = nomeDoCombo(cbxItem);
    }
    f.fornecedor = codigoDe(cbxFornecedor);
    f.nomeFornecedor = nomeDoCombo(cbxFornecedor);
    return f;
}

namespace {

struct ColunaProdutos {
    // A column's campo serves both as the data field to read and as the name of the printed
    // element. Its mascara also decides the layout: an empty one means wrapping text, any other a
    // number aligned right.
    QString titulo;
    QString campo;
    double largura;
    QString mascara;
};

// A report on the newer base form: title, "Filtros:" line, column headings and one detail band.
struct RelatorioProdutos : TformMDRel3 {
    RelatorioProdutos(QWidget* pai, const QString& titulo, const QString& filtros, const QList<ColunaProdutos>& colunas, double yTitulos = 48)
        : TformMDRel3(pai)
    {
        QuickRep1.definePapel(Papel::Carta);
        const double l = QuickRep1.larguraUtil();
        QRLabel8->texto = titulo;
        QRLabel8->visivel = true;
        // The headings start at yTitulos and are 5 high, with a rule at 5.5 below their start, so
        // 6 more makes room for both. With the default 48 the rule is at 53.5 and the band ends at
        // 54.
        QRBand1->altura = yTitulos + 6;
        QRBand1->texto(0, 37, 15, 5, QStringLiteral("Filtros:")).negrito().tamanhoFonte(7).chamado(QStringLiteral("QRLabelFiltros"));
        // The name given here is looked up at the end of the constructor and the result is
        // dereferenced, so both spellings must stay the same.
        QRBand1->texto(15, 37, l - 15, 5, filtros).tamanhoFonte(7).chamado(QStringLiteral("QrlFiltros"));
        detalhe = &QuickRep1.banda(TipoBanda::Detalhe, 4.5);
        detalhe->nome = QStringLiteral("QRBand2");
        double x = 0;
        for (const ColunaProdutos& c : colunas) {
            Elemento& t = QRBand1->texto(x, yTitulos, c.largura, 5, c.titulo).negrito().tamanhoFonte(7);
            Elemento& e = detalhe->campo(x, 0, c.largura, 4.5, c.campo).tamanhoFonte(7).chamado(c.campo);
            if (!c.mascara.isEmpty()) {
                t.aDireita();
                e.comMascara(c.mascara).aDireita();
            } else {
                e.comQuebra(); // a 40-character description wraps inside its column, the row growing
            }
            // A gap of 1 separates the columns. Widths 14 and 60 put the second column at 15 and
            // the third at 76; captions and totals placed by hand elsewhere depend on this sum.
            x += c.largura + 1;
        }
        QRBand1->linha(0, yTitulos + 5.5, l, yTitulos + 5.5);
        // Long names in the filter line wrap whole, the column headings moving down.
        QRBand1->quebraEmpurrando(*QRBand1->elemento(QStringLiteral("QrlFiltros")));
    }
    // Points to a band held by QuickRep1, so it is valid only as long as the report. It is kept so
    // that a screen can attach a handler to the detail rows.
    Banda* detalhe;
};

} // namespace

// ---- Period comparison ----

TformComparativoVendaPeriodo::TformComparativoVendaPeriodo(QWidget* parent)
    : TFrmFiltroProdutos(parent, false)
{
    setObjectName(QStringLiteral("formComparativoVendaPeriodo"));
    setWindowTitle(QStringLiteral("Relatório Comparativo - Venda por período"));
    const QDate hoje = QDate::currentDate();
    // The date fields are passed as references to pointers, so the lambda fills the members of the
    // class while it builds the group box around them.
    const auto periodo = [&](const char* titulo, QDateEdit*& inicio, QDateEdit*& fim, const char* nInicio, const char* nFim) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        auto* h = new QHBoxLayout(g);
        inicio = CampoDataTela(g, nInicio);
        fim = CampoDataTela(g, nFim);
        inicio->setDate(QDate(hoje.year(), hoje.month(), 1));
        // The number of days in the month is its last day, so the period opens as the whole
        // current month: 1 to 30 in April, 1 to 29 in February of a leap year. Both periods start
        // out equal.
        fim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
        h->addWidget(inicio);
        h->addWidget(RotuloTela(QStringLiteral("a"), g));
        h->addWidget(fim);
        return g;
    };
    m_grade->addWidget(periodo("Período 1", dtpInicioPeriodo1, dtpFimPeriodo1, "dtpInicioPeriodo1", "dtpFimPeriodo1"), 4, 0, 1, 2);
    m_grade->addWidget(periodo("Período 2", dtpInicioPeriodo2, dtpFimPeriodo2, "dtpInicioPeriodo2", "dtpFimPeriodo2"), 4, 2, 1, 2);
    // The supplier list follows the active-products choice and goes back to all.
    connect(ckbProdutosAtivos, &QCheckBox::clicked, this, [this] { carregaFornecedores(); });
    cria();
}

void TformComparativoVendaPeriodo::imprime()
{
    // Equal dates pass, giving a period of one day. The check comes before the report and query
    // are built, so a wrong order costs nothing but the message.
    if (dtpFimPeriodo1->date() < dtpInicioPeriodo1->date() || dtpFimPeriodo2->date() < dtpInicioPeriodo2->date()) {
        zv::mensagens().avisa(QStringLiteral("Período incorreto, as datas estão numa ordenação inválida. Corrija e tente novamente."));
        return;
    }
    const FiltrosProduto f = filtros();
    const QString m = QStringLiteral("0.00");
    // The quantities sold: at least two decimals and every one they have.
    const QString qtd = zv::casas::mascaraQtd(false, 2);
    const QString valor = QStringLiteral("#,##0.00");
    RelatorioProdutos rel(this, QStringLiteral("Comparativo - vendas por período"), linhaFiltros(f),
                          {{QStringLiteral("CÓDIGO"), QStringLiteral("COD"), 14, {}},
                           {QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"), 60, {}},
                           {QStringLiteral("QTDE"), QStringLiteral("QTDE_1"), 14, qtd},
                           {QStringLiteral("VALOR"), QStringLiteral("VALOR_1"), 18, valor},
                           {QStringLiteral("QTDE"), QStringLiteral("QTDE_2"), 14, qtd},
                           {QStringLiteral("VALOR"), QStringLiteral("VALOR_2"), 18, valor},
                           {QStringLiteral("VALOR"), QStringLiteral("VALOR_CRESC"), 18, valor},
                           {QStringLiteral("%"), QStringLiteral("PERCENTUAL_CRESC"), 16, m}});
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // The captions fill the strip from 43 to 48, just above the headings. Each covers a quantity
    // and value pair: the first starts at 76 (14 + 1 + 60 + 1), the second at 110 (76 + 14 + 1 +
    // 18 + 1). A change in column widths must be carried over here.
    rel.QRBand1->texto(76, 43, 34, 5, dtpInicioPeriodo1->date().toString(formato) + QStringLiteral(" - ") + dtpFimPeriodo1->date().toString(formato))
        .negrito().tamanhoFonte(6.5).centralizado().chamado(QStringLiteral("qrlblPeriodo1"));
    rel.QRBand1->texto(110, 43, 34, 5, dtpInicioPeriodo2->date().toString(formato) + QStringLiteral(" - ") + dtpFimPeriodo2->date().toString(formato))
        .negrito().tamanhoFonte(6.5).centralizado().chamado(QStringLiteral("qrlblPeriodo2"));
    rel.QRBand1->texto(144, 43, 36, 5, QStringLiteral("CRESCIMENTO (+/-)")).negrito().tamanhoFonte(7).centralizado();
    auto q = TNEGLojaConsultas::getQueryComparativoVendaPeriodo(f.fornecedor, f.grupo, f.subgrupo, f.apenasAtivos,
                                                                dtpInicioPeriodo1->date(), dtpFimPeriodo1->date(),
                                                                dtpInicioPeriodo2->date(), dtpFimPeriodo2->date())
                 .abre();
    // The rows must be handed over before the totals below, which read them back from the report.
    rel.QuickRep1.defineDados(Dados::deConsulta(*q));
    Banda& s = rel.QuickRep1.banda(TipoBanda::Resumo, 7);
    s.linha(0, 0.5, rel.QuickRep1.larguraUtil(), 0.5);
    s.texto(0, 1.5, 40, 4.5, QStringLiteral("TOTAIS ->")).negrito().tamanhoFonte(7);
    // Each total takes the x and width of its value column, so the sum lines up under the figures:
    // 91 is 76 + 14 + 1, the start of VALOR_1.
    const auto soma = [&](double x, const char* coluna) {
        s.total(x, 1.5, 18, 4.5, Agregado::Soma, QString::fromLatin1(coluna)).comMascara(valor).aDireita().tamanhoFonte(7)
            .chamado(QStringLiteral("Total") + QString::fromLatin1(coluna));
    };
    soma(91, "VALOR_1");
    soma(125, "VALOR_2");
    soma(144, "VALOR_CRESC");
    // Growth of the totals: the sum of the growth over the sum of period 1 (0 when that is 0).
    const Dados& d = rel.QuickRep1.dados();
    // Percentages of single rows cannot be added up, so this one is worked out from the amounts.
    // Sales of 100 and 300 in period 1 with growth of 50 and -30 give 20 * 100 / 400 = 5, while
    // the row percentages 50 and -10 would add up to 40.
    double v1 = 0, cresc = 0;
    for (int i = 0; i < d.quantidade(); ++i) {
        v1 += d.valor(i, QStringLiteral("VALOR_1")).toDouble();
        cresc += d.valor(i, QStringLiteral("VALOR_CRESC")).toDouble();
    }
    s.texto(163, 1.5, 16, 4.5, QString()).aDireita().tamanhoFonte(7).chamado(QStringLiteral("TotalPERCENTUAL_CRESC")).valor =
        v1 > 0 ? cresc * 100 / v1 : 0.0;
    // The element is found by the name it was given in the statement above, so that statement must
    // come first.
    s.elemento(QStringLiteral("TotalPERCENTUAL_CRESC"))->mascara = m;
    rel.Preview();
}

// ---- Margins ----

TfrmMargemTeoricaMargemReal::TfrmMargemTeoricaMargemReal(QWidget* parent)
    : TFrmFiltroProdutos(parent, true)
{
    setObjectName(QStringLiteral("frmMargemTeoricaMargemReal"));
    setWindowTitle(QStringLiteral("Margem Real x Margem Teórica"));
    cbxDiferenca = new QComboBox(this);
    cbxDiferenca->setObjectName(QStringLiteral("cbxDiferenca"));
    // The position of the entry, not its text, is passed to the query, so reordering these entries
    // would change what each one filters. Index 3, all differences, is the starting choice.
    cbxDiferenca->addItems({QStringLiteral("MAIOR QUE 5"), QStringLiteral("ENTRE -5 E 5"), QStringLiteral("MENOR QUE -5"), QStringLiteral("<<TODAS>>")});
    cbxDiferenca->setCurrentIndex(3);
    cbxDiferenca->setToolTip(QStringLiteral("Selecione o valor da diferença (Margem Real - Margem Teória)"));
    // This screen has the item list, so the check box is on row 4 in column 1, which leaves
    // columns 2 and 3 of that row free.
    m_grade->addWidget(RotuloCampo(this, "lblDiferenca", QStringLiteral("Diferença"), cbxDiferenca), 4, 2);
    m_grade->addWidget(cbxDiferenca, 4, 3);
    // The clicked signal comes from the user's action and not from setChecked(), so setting the
    // box in code does not reload the items.
    connect(ckbProdutosAtivos, &QCheckBox::clicked, this, [this] { carregaItens(); });
    cria();
}

void TfrmMargemTeoricaMargemReal::imprime()
{
    // One run at a time: the button waits for the preview to close.
    btnImprimir->setEnabled(false);
    // The destructor enables the button again on every way out, an exception included. As it is
    // declared before the report and the query, it is destroyed after them.
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{btnImprimir};
    const FiltrosProduto f = filtros();
    const QString m = QStringLiteral("0.00");
    // There are no period captions here, so the headings move up from the default 48 to 44.
    RelatorioProdutos rel(this, QStringLiteral("Magem Teórica x Margem Real"), linhaFiltros(f),
                          {{QStringLiteral("CÓDIGO"), QStringLiteral("COD"), 16, {}},
                           {QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"), 80, {}},
                           {QStringLiteral("MARGEM REAL"), QStringLiteral("MARGEM_REAL"), 30, m},
                           {QStringLiteral("MARGEM TEÓRICA"), QStringLiteral("MARGEM_TEORICA"), 30, m},
                           {QStringLiteral("DIFERENÇA"), QStringLiteral("DIFERENCA"), 30, m}},
                          44);
    // The difference prints red below -5, green above 5.
    rel.detalhe->antesDeImprimir = [](Banda& b, const Registro& r) {
        // The same element prints for row after row, so a colour is set each time, black included;
        // otherwise a red or green row would pass its colour on to the next.
        const QString cor = r.valor(QStringLiteral("COR")).toString();
        b.elemento(QStringLiteral("DIFERENCA"))->cor = cor == QLatin1String("R") ? Qt::red : cor == QLatin1String("G") ? Qt::darkGreen : Qt::black;
        return true;
    };
    // The product code goes in as it is, -1 when none is chosen, unlike the item list query, which
    // is passed 0.
    auto q = TNEGLojaConsultas::getQueryMargemTeoricaMargemReal(f.fornecedor, f.grupo, f.subgrupo, f.apenasAtivos, f.produto,
                                                                cbxDiferenca->currentIndex())
                 .abre();
    rel.QuickRep1.defineDados(Dados::deConsulta(*q));
    rel.Preview();
}

#include "moc_FiltroProdutos.cpp"
