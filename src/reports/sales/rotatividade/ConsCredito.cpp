/*
 * Shows salesmen's credits and debits for a period in a grid with three totals, and lets the user
 * delete or print them. A change of salesman, date or kind leads to AtualizaCreditos, which reruns
 * the list query, refills the grid and ends in CalculaSaldos for the totals. The hidden code
 * field, the two dates and the kind group are the filter state that the list and the print both
 * read. Each grid row carries the typed key values that the deletion needs, and a deletion attempt
 * finishes by reloading the list.
 */
#include "reports/sales/rotatividade/ConsCredito.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/rotatividade/CreditoVendedor.h"
#include "reports/sales/rotatividade/RelConsCredito.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using zv::relvendas::TipoCredito;

namespace {

const QString Todos = QStringLiteral(" <<TODOS>>");
// The grid's columns; each row keeps its salesman's code in the first cell.
enum ColunaCredito { ColData, ColLancamento, ColValorVenda, ColDesconto, ColValor, ColStatus };
// Item data roles for the salesman's code and the row's date. They sit above Qt::UserRole, where
// Qt leaves the numbers to the application, and must differ from each other because both are
// stored on the same cell.
constexpr int PapelCodigo = Qt::UserRole + 1;
constexpr int PapelData = Qt::UserRole + 2;

// Makes one of the total boxes: read-only, since CalculaSaldos alone writes it, and showing "0,00"
// until the first calculation. The parent widget owns it.
QLineEdit* campoValor(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// Builds the widgets first, then the connections, and calls cria() last, because the handlers and
// FormCreate use the member pointers set along the way.
TFrmConsCredito::TFrmConsCredito(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmConsCredito"));
    setWindowTitle(QStringLiteral("Consulta de crédito por vendedor"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    CbxVendedor = new QComboBox(this);
    CbxVendedor->setObjectName(QStringLiteral("CbxVendedor"));
    CbxVendedor->setMinimumWidth(260);
    EdtCdVendedor = new QLineEdit(this);
    EdtCdVendedor->setObjectName(QStringLiteral("EdtCdVendedor"));
    EdtCdVendedor->setVisible(false);
    // Names shown in capitals, each entry carrying its own code (two employees may share a name),
    // " <<TODOS>>" last; the hidden field keeps the chosen one's code.
    auto* vendedores = new TListaCodigos(CbxVendedor);
    vendedores->defineTodos(Todos);
    vendedores->mostraCodigoEm(EdtCdVendedor);
    DtInicial = CampoDataTela(this, "DtInicial");
    DtFinal = CampoDataTela(this, "DtFinal");
    g->addWidget(RotuloCampo(this, "Label1", QStringLiteral("&Vendedor -->"), CbxVendedor), 0, 0);
    g->addWidget(CbxVendedor, 0, 1, 1, 3);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("&Periodo entre:"), DtInicial), 1, 0);
    g->addWidget(DtInicial, 1, 1);
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("e"), DtFinal), 1, 2);
    g->addWidget(DtFinal, 1, 3);
    // The order of the options is a contract with tipoDe, which maps index 1 to credit and 2 to
    // debit; reordering them here alone would filter by the wrong kind.
    RGTipo = new TGrupoOpcoes(QStringLiteral("RGTipo"), QStringLiteral("Tipo"),
                              {QStringLiteral("Todos"), QStringLiteral("Crédito"), QStringLiteral("Débito")}, this);
    g->addWidget(RGTipo, 0, 4, 2, 1);
    g->setColumnStretch(5, 1);
    // The titles must follow the order of ColunaCredito, whose values are used as column numbers
    // when the rows are written.
    DBGrid1 = GradeLista(this, "DBGrid1",
                         {QStringLiteral("Data"), QStringLiteral("Lancamento"), QStringLiteral("Valor_venda"),
                          QStringLiteral("Desconto"), QStringLiteral("Valor"), QStringLiteral("Status")});
    DBGrid1->setMinimumSize(560, 220);
    raiz->addWidget(DBGrid1, 1);
    auto* saldos = new QHBoxLayout;
    edtCredito = campoValor(this, "edtCredito");
    edtDebito = campoValor(this, "edtDebito");
    EdtSaldo = campoValor(this, "EdtSaldo");
    saldos->addWidget(RotuloCampo(this, "Label4", QStringLiteral("Crédito R$"), edtCredito));
    saldos->addWidget(edtCredito);
    saldos->addWidget(RotuloCampo(this, "Label5", QStringLiteral("-")));
    saldos->addWidget(RotuloCampo(this, "Label6", QStringLiteral("Débito R$"), edtDebito));
    saldos->addWidget(edtDebito);
    saldos->addWidget(RotuloCampo(this, "Label7", QStringLiteral("=")));
    saldos->addWidget(RotuloCampo(this, "Label8", QStringLiteral("Saldo R$"), EdtSaldo));
    saldos->addWidget(EdtSaldo);
    saldos->addStretch();
    raiz->addLayout(saldos);
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BitBtn1, BtnMdSair}));

    // The salesman, either date and the kind each reload the list at once; there is no separate
    // search button.
    connect(CbxVendedor, &QComboBox::currentIndexChanged, this, [this] { CbxVendedorChange(); });
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { AtualizaCreditos(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { AtualizaCreditos(); });
    connect(RGTipo, &TGrupoOpcoes::clicado, this, [this] { AtualizaCreditos(); });
    // The handler takes no row argument and asks the grid for its current row instead.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });
    new TImpressaoGuardada(BitBtn1, [this] { BitBtn1Click(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmConsCredito::FormCreate()
{
    TTelaMdi::FormCreate();
    // Without the blockers, filling the combo and setting the dates would fire their change
    // signals and query the database with the filters half set. They last until the method
    // returns, and the explicit call at the end loads the list once.
    const QSignalBlocker bloqueioVendedor(CbxVendedor), bloqueioInicial(DtInicial), bloqueioFinal(DtFinal);
    RGTipo->setItemIndex(0);
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    // Codes travel with the capitalised names, so two employees who share a name remain separate
    // entries.
    TListaCodigos::Itens vendedores;
    for (const auto& [nome, codigo] : ListasFiltro::funcionariosUsuariosAtivos(ConexaoAtual()))
        vendedores.append({nome.toUpper(), codigo});
    TListaCodigos::de(CbxVendedor)->preenche(vendedores, TListaCodigos::OfereceTodos::Escolhido);
    AtualizaCreditos();
}

void TFrmConsCredito::CbxVendedorChange() { AtualizaCreditos(); }

namespace {

// Turns the hidden code field into a query filter. "12" gives 12, while an empty or non-numeric
// text gives nullopt, which the queries take as every salesman.
std::optional<int> vendedorDe(const QLineEdit* edt)
{
    bool ok = false;
    const int v = edt->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Maps the option index to the kind: 1 is credit, 2 is debit, and every other value, including -1
// for no selection, means no filter by kind.
TipoCredito tipoDe(int indice)
{
    return indice == 1 ? TipoCredito::Credito : indice == 2 ? TipoCredito::Debito : TipoCredito::Todos;
}

} // namespace

// Reloads the grid from the current filters and then the totals. The query is opened before the
// old rows are removed, so an exception while opening leaves the previous list on the screen.
void TFrmConsCredito::AtualizaCreditos()
{
    auto q = zv::relvendas::consultaCreditosVendedor(DtInicial->date(), DtFinal->date(), vendedorDe(EdtCdVendedor),
                                                     tipoDe(RGTipo->ItemIndex()))
                 .abre();
    DBGrid1->setRowCount(0);
    const QPalette paleta = DBGrid1->palette();
    while (q->proxima()) {
        // The row count before the insertion is the index of the new last row: 0 for the first
        // record, 1 for the second.
        const int linha = DBGrid1->rowCount();
        DBGrid1->insertRow(linha);
        const QString status = q->valor(QStringLiteral("Status")).toString();
        PoeCelulaLista(DBGrid1, linha, ColData, q->valor(QStringLiteral("Data")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        PoeCelulaLista(DBGrid1, linha, ColLancamento, q->valor(QStringLiteral("Lancamento")).toString());
        PoeCelulaLista(DBGrid1, linha, ColValorVenda, zv::Currency::deVariant(q->valor(QStringLiteral("Valor_Venda"))).formata(), true);
        PoeCelulaLista(DBGrid1, linha, ColDesconto, zv::Currency::deVariant(q->valor(QStringLiteral("Desconto"))).formata(), true);
        PoeCelulaLista(DBGrid1, linha, ColValor, zv::Currency::deVariant(q->valor(QStringLiteral("Valor"))).formata(), true);
        PoeCelulaLista(DBGrid1, linha, ColStatus, status);
        // The code and the date are kept as typed values on the first cell, so the deletion
        // needn't parse the displayed date, and the code, which has no column, is still at hand.
        QTableWidgetItem* primeira = DBGrid1->item(linha, ColData);
        primeira->setData(PapelCodigo, q->valor(QStringLiteral("Codigo")).toInt());
        primeira->setData(PapelData, q->valor(QStringLiteral("Data")).toDate());
        // A debit row (whatever the case of its status) shows red on the hint colour.
        if (zv::relvendas::ehDebitoVendedor(status))
            for (int c = ColData; c <= ColStatus; ++c) {
                // The six cells were filled just above; item() returns null for a cell without an
                // item, so the colouring has to come after them.
                DBGrid1->item(linha, c)->setBackground(paleta.color(QPalette::ToolTipBase));
                DBGrid1->item(linha, c)->setForeground(Qt::red);
            }
    }
    CalculaSaldos();
}

// Asks the database for the sums instead of adding up the grid, because the grid may be narrowed
// by kind. With "Débito" chosen the list hides the credits, yet edtCredito still shows their
// total. Credits of 150 and debits of 40 give a balance of 110.
void TFrmConsCredito::CalculaSaldos()
{
    const auto s = zv::relvendas::saldosCreditoVendedor(ConexaoAtual(), DtInicial->date(), DtFinal->date(),
                                                        vendedorDe(EdtCdVendedor));
    edtCredito->setText(s.credito.formata(2));
    edtDebito->setText(s.debito.formata(2));
    EdtSaldo->setText(s.saldo().formata(2));
}

// Goes through the checks in order: a current row, the permission, the user's confirmation.
// Failing one of them returns before anything is deleted.
void TFrmConsCredito::DBGrid1DblClick()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || !DBGrid1->item(linha, ColData))
        return;
    // Anything but "S" ends the method here, before the question is asked.
    if (VerificaPermissao(QStringLiteral("522"), QStringLiteral("E")) != QLatin1String("S"))
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir o crédito\\débito desse vendedor?")))
        return;
    // The grid owns this item and destroys it when the rows are cleared, so it must not be used
    // after AtualizaCreditos.
    const QTableWidgetItem* primeira = DBGrid1->item(linha, ColData);
    bool excluido = false;
    try {
        // The row's own salesman decides, so a deletion under " <<TODOS>>" finds its rows too.
        excluido = zv::relvendas::excluiCreditoVendedor(ConexaoAtual(), primeira->data(PapelCodigo).toInt(),
                                                        DBGrid1->item(linha, ColLancamento)->text(),
                                                        primeira->data(PapelData).toDate(), EstadoLogin().codigoUsuario());
    } catch (const std::exception&) {
        // A database error counts as a refusal: the user gets the same message as when no row
        // matched, and the exception doesn't leave the handler.
        excluido = false;
    }
    if (excluido)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Crédito\\Débito de vendedor excluído com sucesso!"));
    else
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este crédito\\débito!"));
    // Reloads after success and failure alike, so the grid shows what the table holds now,
    // including changes made elsewhere.
    AtualizaCreditos();
}

// Previews the print for the same period, salesman and kind as the screen. The query is handed to
// the report's own dataset and executed there, and the texts are set before Preview. The report is
// a local object, so it is gone when this method returns.
void TFrmConsCredito::BitBtn1Click()
{
    TFrmRelConsCred relatorio(this);
    TFrmRelConsCred* rel = &relatorio;
    zv::relvendas::consultaRelCreditosVendedor(DtInicial->date(), DtFinal->date(), vendedorDe(EdtCdVendedor),
                                               tipoDe(RGTipo->ItemIndex()))
        .preparaEm(rel->ADOQryRelDados);
    rel->ADOQryRelDados.executa();
    // Refreshes the totals on the screen as well, so they are read at nearly the same moment as
    // the printed rows.
    CalculaSaldos();
    rel->QRLblTitulo->texto = QStringLiteral("Período de ") + DtInicial->date().toString(QStringLiteral("dd/MM/yyyy"))
                              + QStringLiteral(" a ") + DtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    // An empty combo text means that no name was chosen, so the heading prints the general "all"
    // label.
    rel->QRLblvendedor->texto = CbxVendedor->currentText().isEmpty() ? TListaCodigos::Todos : CbxVendedor->currentText();
    rel->Preview();
}

#include "moc_ConsCredito.cpp"
