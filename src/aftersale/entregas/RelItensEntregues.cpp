/*
 * Shows what was sold, delivered and left to deliver, in two forms: a printed report grouped by
 * launch and a dialog with the summary of one launch. The two free functions at the end are the
 * way in: each reads its rows, tells the user when there is nothing to show, and only then builds
 * the window. The report joins each row with its customer's header into one flat table that its
 * bands read by column name. The dialog keeps its own copy of the rows and refills its grid from
 * it whenever the filter changes, without going back to the database.
 */
#include "aftersale/entregas/RelItensEntregues.h"

#include "frame/session/CasasDecimais.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QHash>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::posvenda;

TfrmRelEntregaPedido::TfrmRelEntregaPedido(const QSqlDatabase& db, const QList<TItemEntregue>& linhas, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("frmRelEntregaPedido"));
    setWindowTitle(QStringLiteral("Relatório de Itens Entregues"));
    QRMdRel.titulo = QStringLiteral("Relatório de Itens Entregues");
    QRLblTitulo->texto = QStringLiteral("Relatório de Itens Entregues");
    // The paper is set before larguraUtil() is read below, because the rightmost columns are sized
    // to end at that width.
    QRMdRel.definePapel(Papel::Carta);

    // The group's customer, read once per customer (address and telephone outer-joined).
    QHash<int, TCabecalhoRomaneio> clientes;
    QList<QVariantList> dados;
    // The customer's data is repeated on each of that customer's rows, as the group header takes
    // its fields from the same table as the detail lines. Ten rows of one customer cost a single
    // header read.
    for (const auto& l : linhas) {
        if (!clientes.contains(l.chave.cdPessoa))
            clientes.insert(l.chave.cdPessoa, TDAOEntrega::cabecalhoRomaneio(db, l.chave.cdPessoa));
        // value() returns a copy, and the const reference keeps that copy alive until the end of
        // this pass.
        const TCabecalhoRomaneio& c = clientes.value(l.chave.cdPessoa);
        // The first value is the group key, made of launch, customer and status: launch 120 of
        // customer 45 with status F gives "120|45|F". Rows that share a launch number but differ
        // in customer or status therefore fall into different groups. A row with no delivered
        // quantity passes a null QVariant, which keeps it distinct from a delivered quantity of
        // zero.
        dados.append({QStringLiteral("%1|%2|%3").arg(l.chave.dsLancamento).arg(l.chave.cdPessoa).arg(l.chave.dsStatus),
                      l.chave.dsLancamento, l.nmPessoa, l.emissao, l.hora, l.vendedor, c.endereco, c.complemento, c.cep, c.bairro,
                      c.telefone, c.cidade, c.uf, l.cdProduto, l.nmProduto, l.vendido,
                      l.entregue ? QVariant(*l.entregue) : QVariant(), l.restante(), l.local});
    }
    // These 19 names pair by position with the 19 values appended above, and the fields below use
    // the same spelling. A column added or moved in one list has to change in the other.
    QRMdRel.defineDados(Dados({QStringLiteral("chave"), QStringLiteral("dslancamento"), QStringLiteral("nmPessoa"),
                               QStringLiteral("dtEmissao"), QStringLiteral("dtDataHora"), QStringLiteral("Vendedor"),
                               QStringLiteral("endereco"), QStringLiteral("complemento"), QStringLiteral("cep"),
                               QStringLiteral("bairro"), QStringLiteral("telefone"), QStringLiteral("cidade"), QStringLiteral("uf"),
                               QStringLiteral("cdProduto"), QStringLiteral("nmProduto"), QStringLiteral("nrQtd"),
                               QStringLiteral("qtdEntregue"), QStringLiteral("qtdRestante"), QStringLiteral("local")},
                              dados));

    const double l = QRMdRel.larguraUtil();
    // The launch line holds a 40-character customer and seller whole: the number, date and time
    // take what they need and the two names share the rest.
    const double xLanc = 0, xCliente = 24, xData = 90, xHora = 108, xVendedor = 118;
    // The captions take their x positions from the constants that the group's launch line uses
    // too. "Data Venda" spans both the date and the time, from 90 to 118.
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    cab.texto(xLanc, 1, xCliente - xLanc, 5, QStringLiteral("Lançamento")).negrito();
    cab.texto(xCliente, 1, xData - xCliente, 5, QStringLiteral("Cliente")).negrito();
    cab.texto(xData, 1, xVendedor - xData, 5, QStringLiteral("Data Venda")).negrito();
    cab.texto(xVendedor, 1, l - xVendedor, 5, QStringLiteral("Vendedor")).negrito();
    cab.linha(0, 6.5, l, 6.5);

    // The 29 units of height hold the launch line at 1, the address block at 7, 12 and 17, the
    // item captions at 23 and the closing rule at 28.5.
    Banda& g = QRMdRel.grupo(QStringLiteral("chave")).cabecalho(29);
    g.campo(xLanc, 1, xCliente - xLanc, 5, QStringLiteral("dslancamento")).negrito();
    // The whole customer's and seller's names and address wrap, the lines below them moving down.
    g.quebraEmpurrando(g.campo(xCliente, 1, xData - xCliente - 1, 5, QStringLiteral("nmPessoa")).negrito());
    g.campo(xData, 1, xHora - xData, 5, QStringLiteral("dtEmissao")).comMascara(QStringLiteral("dd/mm/yyyy"));
    g.campo(xHora, 1, xVendedor - xHora, 5, QStringLiteral("dtDataHora"));
    g.quebraEmpurrando(g.campo(xVendedor, 1, l - xVendedor, 5, QStringLiteral("Vendedor")));
    // Each value ends before the caption on its right (a long complement stops short of "CEP").
    const auto rotulo = [&](double x, double y, double w, const char* t, const char* coluna, double ate) {
        // The caption takes `w` from `x`, and the value fills the rest up to one unit before
        // `ate`. For "Endereço" that is 95 - 0 - 18 - 1 = 76, so the value runs from 18 to 94 and
        // the next caption starts at 95.
        g.texto(x, y, w, 4.5, QString::fromUtf8(t)).negrito().tamanhoFonte(7.5);
        g.quebraEmpurrando(g.campo(x + w, y, ate - x - w - 1, 4.5, QString::fromLatin1(coluna)).tamanhoFonte(7.5));
    };
    rotulo(0, 7, 18, "Endereço", "endereco", 95);
    rotulo(95, 7, 24, "Complemento", "complemento", 160);
    // Nothing stands to the right of this value, so l + 1 cancels the one-unit gap and lets it run
    // to the full width.
    rotulo(160, 7, 8, "CEP", "cep", l + 1);
    rotulo(0, 12, 18, "Bairro", "bairro", 95);
    rotulo(95, 12, 24, "Telefone", "telefone", l + 1);
    rotulo(0, 17, 18, "Cidade", "cidade", 95);
    rotulo(95, 17, 24, "UF", "uf", l + 1);
    // The captions here and the detail fields below share these positions. The quantity columns
    // are 22 wide and start 24 or 26 apart, which leaves a gap between their right-aligned
    // figures.
    const double xCod = 0, xDesc = 18, xVend = 88, xEnt = 112, xRest = 136, xLocal = 162;
    g.texto(xCod, 23, 18, 5, QStringLiteral("Código")).negrito();
    g.texto(xDesc, 23, 68, 5, QStringLiteral("Descrição")).negrito();
    g.texto(xVend, 23, 22, 5, QStringLiteral("Qtd. Vendida")).negrito().tamanhoFonte(7.5).aDireita();
    g.texto(xEnt, 23, 22, 5, QStringLiteral("Qtd. Entregue")).negrito().tamanhoFonte(7.5).aDireita();
    g.texto(xRest, 23, 22, 5, QStringLiteral("Qtd. Restante")).negrito().tamanhoFonte(7.5).aDireita();
    g.texto(xLocal, 23, l - xLocal, 5, QStringLiteral("Local Entrega")).negrito();
    g.linha(0, 28.5, l, 28.5);

    const QString mascara = zv::casas::mascaraQtd(false);
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.campo(xCod, 0, 18, 5, QStringLiteral("cdProduto"));
    d.campo(xDesc, 0, 68, 5, QStringLiteral("nmProduto")).comQuebra();
    d.campo(xVend, 0, 22, 5, QStringLiteral("nrQtd")).comMascara(mascara).aDireita();
    d.campo(xEnt, 0, 22, 5, QStringLiteral("qtdEntregue")).comMascara(mascara).aDireita();
    d.campo(xRest, 0, 22, 5, QStringLiteral("qtdRestante")).comMascara(mascara).aDireita();
    // A long place's description wraps inside its column: the line grows rather than cut it.
    d.campo(xLocal, 0, l - xLocal, 5, QStringLiteral("local")).comQuebra().chamado(QStringLiteral("QRExpr3"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.linha(0, 1, l, 1);
    s.texto(0, 2, 30, 5, QStringLiteral("Itens listados:")).negrito();
    // This counts report lines, one per product and place, so a product going to two places counts
    // twice.
    s.texto(30, 2, 30, 5, QString::number(linhas.size())).chamado(QStringLiteral("QRLblItens"));
}

TFrm_VerEntrega::TFrm_VerEntrega(const QList<TItemEntrega>& linhas, QWidget* parent)
    : QDialog(parent), m_linhas(linhas)
{
    setObjectName(QStringLiteral("Frm_VerEntrega"));
    setWindowTitle(QStringLiteral("Extrato dos produtos entregues ou a entregar"));
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Visualizar"), this);
    grupo->setObjectName(QStringLiteral("RadioGroup1"));
    auto* opcoes = new QHBoxLayout(grupo);
    RbTodos = new QRadioButton(QStringLiteral("Todos Produtos"), grupo);
    RbFaltaEntregar = new QRadioButton(QStringLiteral("Falta Entregar"), grupo);
    RbEntregues = new QRadioButton(QStringLiteral("Produtos Entregues"), grupo);
    RbTodos->setObjectName(QStringLiteral("RbTodos"));
    RbFaltaEntregar->setObjectName(QStringLiteral("RbFaltaEntregar"));
    RbEntregues->setObjectName(QStringLiteral("RbEntregues"));
    // Checked before the signals are connected: RadioGroup1Click() works on DBGrid1, which is
    // created further down, and must not run until then.
    RbTodos->setChecked(true);
    for (QRadioButton* b : {RbTodos, RbFaltaEntregar, RbEntregues}) {
        opcoes->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this](bool ligado) {
            // Changing the choice toggles two buttons, the one going off and the one going on.
            // Reacting only to the second fills the grid once per change.
            if (ligado)
                RadioGroup1Click();
        });
    }
    raiz->addWidget(grupo);
    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Venda"),
                                        QStringLiteral("Entregue"), QStringLiteral("Falta_Entregar")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(DBGrid1, 1);
    BtnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BtnSair);
    raiz->addLayout(rodape);
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::accept);
    // The grid's pop-up menu offers "Sair" too.
    auto* sair = new QAction(QStringLiteral("Sair"), DBGrid1);
    sair->setObjectName(QStringLiteral("Sair1"));
    connect(sair, &QAction::triggered, this, &QDialog::accept);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(sair);
    resize(640, 400);
    // The initial choice raised no signal, so the first fill has to be asked for here.
    RadioGroup1Click();
}

// Empties the grid and fills it again from the stored copy of the rows, leaving out those the
// chosen filter rejects.
void TFrm_VerEntrega::RadioGroup1Click()
{
    DBGrid1->setRowCount(0);
    for (const TItemEntrega& e : m_linhas) {
        // Sold and delivered compared as the quantities are shown (0,3 delivered as 0,1 + 0,2 is all).
        const int falta = zv::casas::comparaQtd(e.vendido, e.entregue);
        // The result is positive while more was sold than delivered. With 5 sold and 3 delivered
        // the row appears under "Falta Entregar"; with 5 and 5 it appears under "Produtos
        // Entregues" instead.
        if (RbFaltaEntregar->isChecked() && falta <= 0)
            continue;
        if (RbEntregues->isChecked() && falta != 0)
            continue;
        // Rejected rows take no place in the grid, so a grid row number is not an index into
        // m_linhas.
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        const QStringList celulas{QString::number(e.cdProduto), e.descricao, zv::casas::formataQtd(e.vendido, false),
                                  zv::casas::formataQtd(e.entregue, false), zv::casas::formataQtd(e.falta(), false)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas.at(c));
            // From the third column on the cells hold quantities, which are aligned to the right.
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
    }
}

namespace zv::posvenda {

bool imprimeItensEntregues(QWidget* pai, const QSqlDatabase& db, const TFiltroItensEntregues& filtro)
{
    const auto linhas = TItensEntregues::lista(db, filtro);
    if (linhas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existe dados neste período para impressão!"));
        return false;
    }
    TfrmRelEntregaPedido rel(db, linhas, pai);
    // The print page's report leaves the screen usable while it is shown; the list's blocks it.
    if (filtro.origem == TFiltroItensEntregues::Origem::Impressao)
        return rel.QRMdRel.visualizaSemBloquear(pai);
    return rel.Preview();
}

bool mostraExtratoEntrega(QWidget* pai, const QSqlDatabase& db, const TChaveDocumento& chave)
{
    QList<TItemEntrega> linhas;
    // Only the read is guarded, and only against database errors; any other exception goes on to
    // the caller.
    try {
        linhas = TItensEntregues::extrato(db, chave);
    } catch (const zv::db::ErroBanco&) {
        zv::mensagens().erro(QStringLiteral("Não foi possível visualizar os itens pois não tem nenhum dados salvo no banco de "
                                            "dados produto!\n"));
        return false;
    }
    if (linhas.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Não existem produtos no extrato!\n"));
        // An empty summary still counts as a successful read, so the caller does not treat it as a
        // failure.
        return true;
    }
    TFrm_VerEntrega ver(linhas, pai);
    // exec() returns only when the dialog is closed, so a local object lives long enough.
    ver.exec();
    return true;
}

} // namespace zv::posvenda

#include "moc_RelItensEntregues.cpp"
