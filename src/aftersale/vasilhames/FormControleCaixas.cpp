/*
 * Runs the screen where container loans are listed, edited, returned and printed. The filters feed
 * MontaConsulta, which prepares the list; the current row goes through CarregaCampos into the data
 * page and is remembered in m_carregado and m_copia. Saving, deleting and returning work from
 * those two, and the work on the database is left to TControleVasilhames, except for reading the
 * returns grid. After a return is made or removed, the list is read again and the record reloaded,
 * so the balances shown come from the database. The print page has its own filters plus the
 * customers marked in its grid, kept in m_marcados.
 */
#include "aftersale/vasilhames/FormControleCaixas.h"

#include "aftersale/vasilhames/ControleVasilhames.h"
#include "aftersale/vasilhames/DAODevolucaoVasilhames.h"
#include "aftersale/vasilhames/RelControleCaixas.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableWidget>

using namespace zv::posvenda;

namespace {

// The same tag goes to definePermissao and to the permission checks for printing and returning, so
// they all refer to one entry.
const QString TagControleCaixas = QStringLiteral("258");

// The texts are narrow literals with accents, hence the explicit UTF-8 conversion. The parent
// widget owns the label.
QLabel* rotuloCaixas(const char* texto, QWidget* pai)
{
    return new QLabel(QString::fromUtf8(texto), pai);
}

} // namespace

// The order matters: fields get their starting values before their signals are connected, so
// building the page does not set off a listing, and the first AtualizaConsulta comes at the end,
// when the filters and the customer boxes are ready.
TFrmControleCaixas::TFrmControleCaixas(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmControleCaixas"));
    setWindowTitle(QStringLiteral("Controle de Vasilhames"));
    // The field chooser of the base screen has no use here: the two radio buttons decide what is
    // filtered, and MontaConsulta ignores campoFiltro.
    CmbConsulta->hide();

    // List filters.
    auto* filtros = new QWidget(TBSheetMdCadastroConsulta);
    auto* lf = new QHBoxLayout(filtros);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(rotuloCaixas("Filtrar por:", filtros));
    RbFiltroLancamento = new QRadioButton(QStringLiteral("Lançamento"), filtros);
    RbFiltroLancamento->setObjectName(QStringLiteral("RbFiltroLancamento"));
    RbFiltroLancamento->setChecked(true);
    RbFiltroCliente = new QRadioButton(QStringLiteral("Cliente"), filtros);
    RbFiltroCliente->setObjectName(QStringLiteral("RbFiltroCliente"));
    CbxCliente1 = new QComboBox(filtros);
    CbxCliente1->setObjectName(QStringLiteral("CbxCliente1"));
    CbxCliente1->setEditable(true);
    CbxCliente1->setMinimumWidth(240);
    CbxCliente1->hide();
    EdtCdPessoa1 = new QLineEdit(filtros);
    EdtCdPessoa1->setObjectName(QStringLiteral("EdtCdPessoa1"));
    EdtCdPessoa1->hide();
    lf->addWidget(RbFiltroLancamento);
    lf->addWidget(RbFiltroCliente);
    lf->addWidget(CbxCliente1);
    lf->addWidget(rotuloCaixas("Data de Empréstimo", filtros));
    DtInicial = CampoDataTela(filtros, "DtInicial");
    DtFinal = CampoDataTela(filtros, "DtFinal");
    // The list opens on the last 30 days: on 31 March the period runs from 1 March to 31 March.
    DtInicial->setDate(zv::db::Relogio::agoraEstacao().date().addDays(-30));
    DtFinal->setDate(zv::db::Relogio::agoraEstacao().date());
    lf->addWidget(DtInicial);
    lf->addWidget(rotuloCaixas("à", filtros));
    lf->addWidget(DtFinal);
    lf->addWidget(rotuloCaixas("Saldo", filtros));
    RGSaldo = new QComboBox(filtros);
    RGSaldo->setObjectName(QStringLiteral("RGSaldo"));
    // The position of an item is cast straight to SaldoVasilhame in MontaConsulta, so the order
    // here must follow the enum; inserting or moving an item changes what is filtered.
    RGSaldo->addItems({QStringLiteral("Todos"), QStringLiteral("Maior que zero"), QStringLiteral("Igual a zero")});
    lf->addWidget(RGSaldo);
    lf->addStretch(1);
    LblListados = new QLabel(QStringLiteral("Listados --> 0"), TBSheetMdCadastroConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    LblTotais = new QLabel(QStringLiteral("Totais ->"), TBSheetMdCadastroConsulta);
    LblTotais->setObjectName(QStringLiteral("LblTotais"));
    // The filters go above what the layout already holds and the counters below it. With another
    // kind of layout the widgets would exist but not be placed.
    if (auto* l = qobject_cast<QBoxLayout*>(TBSheetMdCadastroConsulta->layout())) {
        l->insertWidget(0, filtros);
        l->addWidget(LblListados);
        l->addWidget(LblTotais);
    }
    // Totals hang on the model reset rather than on the filters, so they follow the list whatever
    // caused it to be read again.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { atualizaTotais(); });
    const auto relista = [this] { AtualizaConsulta(); };
    connect(DtInicial, &QDateEdit::dateChanged, this, relista);
    connect(DtFinal, &QDateEdit::dateChanged, this, relista);
    connect(RGSaldo, &QComboBox::currentIndexChanged, this, relista);
    // The two buttons share a parent and exclude each other, so listening to one covers both
    // directions. The customer choice is dropped on each switch, so coming back to the customer
    // filter does not silently reuse an earlier one.
    connect(RbFiltroLancamento, &QRadioButton::toggled, this, [this](bool lancamento) {
        edtConsulta->setVisible(lancamento);
        CbxCliente1->setVisible(!lancamento);
        esqueceEscolha(CbxCliente1);
        EdtCdPessoa1->clear();
        AtualizaConsulta();
    });
    // The item data is the customer code stored as text by preencheClientes. Index -1 means no
    // choice and empties the code, which is what MontaConsulta looks at.
    connect(CbxCliente1, &QComboBox::currentIndexChanged, this, [this](int i) {
        EdtCdPessoa1->setText(i < 0 ? QString() : CbxCliente1->itemData(i).toString());
        AtualizaConsulta();
    });
    // A name typed over the chosen customer takes his loans away until one of the list is chosen
    // again (leaving the box with a whole name of the list chooses it).
    CbxCliente1->setInsertPolicy(QComboBox::NoInsert);
    desfazEscolhaAoDigitar(CbxCliente1, [this] {
        EdtCdPessoa1->clear();
        AtualizaConsulta();
    });

    // Data page.
    QWidget* d = TBSheetMdCadastroDados;
    auto* g = new QGridLayout(d);
    EdtLancamento = new QLineEdit(d);
    EdtLancamento->setObjectName(QStringLiteral("EdtLancamento"));
    EdtLancamento->setMaxLength(10);
    CbxCliente = new QComboBox(d);
    CbxCliente->setObjectName(QStringLiteral("CbxCliente"));
    CbxCliente->setEditable(true);
    CbxCliente->setInsertPolicy(QComboBox::NoInsert);
    CbxCliente->setMinimumWidth(300);
    EdtCdPessoa = new QLineEdit(d);
    EdtCdPessoa->setObjectName(QStringLiteral("EdtCdPessoa"));
    fixaCampo(EdtCdPessoa);
    DtEmprestimo = CampoDataTela(d, "DtEmprestimo");
    EdtQtdEmprestada = new QLineEdit(d);
    EdtQtdEmprestada->setObjectName(QStringLiteral("EdtQtdEmprestada"));
    EdtQtdEmprestada->setMaxLength(5);
    // Only digits can be typed, so there is no minus sign, and with five characters the largest
    // amount is 99999, well within an int. An empty field is still accepted here and is refused in
    // ValidaCampos.
    EdtQtdEmprestada->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), EdtQtdEmprestada));
    EdtQtdDevolvida = new QLineEdit(d);
    EdtQtdDevolvida->setObjectName(QStringLiteral("EdtQtdDevolvida"));
    fixaCampo(EdtQtdDevolvida);
    EdtQtdSaldo = new QLineEdit(d);
    EdtQtdSaldo->setObjectName(QStringLiteral("EdtQtdSaldo"));
    fixaCampo(EdtQtdSaldo);
    DbGridDevolvidos = new QTableWidget(0, 3, d);
    DbGridDevolvidos->setObjectName(QStringLiteral("DbGridDevolvidos"));
    DbGridDevolvidos->setHorizontalHeaderLabels({QStringLiteral("Funcionário"), QStringLiteral("Data devolução"),
                                                 QStringLiteral("Quantd devolvida")});
    DbGridDevolvidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridDevolvidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridDevolvidos->horizontalHeader()->setStretchLastSection(true);
    BtnDevolver = new QPushButton(QStringLiteral("&Devolver"), d);
    BtnDevolver->setObjectName(QStringLiteral("BtnDevolver"));
    g->addWidget(rotuloCaixas("Lançamento", d), 0, 0);
    g->addWidget(EdtLancamento, 1, 0);
    g->addWidget(rotuloCaixas("Cliente", d), 0, 1);
    g->addWidget(CbxCliente, 1, 1);
    g->addWidget(rotuloCaixas("Código", d), 0, 2);
    g->addWidget(EdtCdPessoa, 1, 2);
    g->addWidget(rotuloCaixas("Data do Empréstimo", d), 2, 0);
    g->addWidget(DtEmprestimo, 3, 0);
    g->addWidget(rotuloCaixas("Qtd Emprestada", d), 2, 1);
    g->addWidget(EdtQtdEmprestada, 3, 1);
    g->addWidget(rotuloCaixas("Qtd Devolvida", d), 4, 0);
    g->addWidget(EdtQtdDevolvida, 5, 0);
    g->addWidget(rotuloCaixas("Saldo", d), 4, 1);
    g->addWidget(EdtQtdSaldo, 5, 1);
    g->addWidget(rotuloCaixas("Vasilhames devolvidos", d), 6, 0);
    g->addWidget(DbGridDevolvidos, 7, 0, 1, 3);
    g->addWidget(BtnDevolver, 8, 0);
    g->setColumnStretch(3, 1);

    // EdtCdPessoa is the real choice of customer: ValidaCampos and Salva read the code from it,
    // while the box only gives the name.
    connect(CbxCliente, &QComboBox::currentIndexChanged, this,
            [this](int i) { EdtCdPessoa->setText(i < 0 ? QString() : CbxCliente->itemData(i).toString()); });
    // A name typed over the chosen customer forgets him until one of the list is chosen again.
    desfazEscolhaAoDigitar(CbxCliente, [this] { EdtCdPessoa->clear(); });
    // The balance follows the typing: with 12 returned, typing 50 shows 38. Nothing stops it from
    // going below zero, as 5 would show -7. An emptied field leaves the last balance standing.
    connect(EdtQtdEmprestada, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty())
            EdtQtdSaldo->setText(QString::number(t.toInt() - EdtQtdDevolvida->text().toInt()));
    });
    connect(BtnDevolver, &QPushButton::clicked, this, [this] { BtnDevolverClick(); });
    connect(DbGridDevolvidos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { DbGridDevolvidosDblClick(linha); });

    // The answer is a number that BtnDevolverClick reads: 0 for this loan only, 1 for all loans of
    // the customer, 2 for giving up. Any answer other than the two named buttons counts as 2.
    perguntaDevolucao = [] {
        const auto r = zv::mensagens().escolheCancela(
            QStringLiteral("Deseja devolver somente deste lançamento ou de todos lançamentos do cliente?"), QStringLiteral("Deste"),
            QStringLiteral("Todos"), zv::Mensagens::Botao::Nao, QStringLiteral("Confirmação"));
        return r == zv::Mensagens::Botao::Sim ? 0 : r == zv::Mensagens::Botao::Nao ? 1 : 2;
    };
    // Gives the text as typed, or no value. The caller treats no value and blank text alike, as
    // giving up, and leaves the parsing to TControleVasilhames::quantidade.
    pedeQuantidade = [this] {
        return zv::pedeTextoNaTela(this, QStringLiteral("Digite a quantidade a ser devolvida!"), QStringLiteral("Quantidade"));
    };

    // The print page must be built before the two fills below, since they write to CbxCliente2 and
    // SGClientes, which are created there.
    montaPaginaImpressao();
    preencheClientes();
    preencheDevedores();
    definePermissao(TagControleCaixas);
    defineCampoChave(QStringLiteral("Lancamento"));
    // The titles go by column position. Positions 3, 4 and 5 (lent, returned, balance) are also
    // the ones atualizaTotais adds up, so a change of column order must reach both places.
    defineTitulos({QStringLiteral("Lançamento"), QStringLiteral("Cliente"), QStringLiteral("cdPessoa"), QStringLiteral("Emprestada"),
                   QStringLiteral("Devolvida"), QStringLiteral("Saldo"), QStringLiteral("dtEmprestimo")});
    HabilitaCampos(false);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    // Comes after the first listing so that the button starts disabled whatever that listing
    // loaded.
    BtnDevolver->setEnabled(false);
}

// Builds the print page. Its filters do not list anything as they change; BtnMdImprimirClick reads
// them all at the moment of printing.
void TFrmControleCaixas::montaPaginaImpressao()
{
    QWidget* pg = TBSheetMdCdRelatorio;
    auto* g = new QGridLayout(pg);
    edtLcto1 = new QLineEdit(pg);
    edtLcto1->setObjectName(QStringLiteral("edtLcto1"));
    edtLcto1->setMaxLength(10);
    CbxCliente2 = new QComboBox(pg);
    CbxCliente2->setObjectName(QStringLiteral("CbxCliente2"));
    CbxCliente2->setEditable(true);
    CbxCliente2->setMinimumWidth(300);
    CbxCliente2->setPlaceholderText(QStringLiteral("Selecione um cliente"));
    EdtCdPessoa2 = new QLineEdit(pg);
    EdtCdPessoa2->setObjectName(QStringLiteral("EdtCdPessoa2"));
    fixaCampo(EdtCdPessoa2);
    auto* data = new QGroupBox(QStringLiteral("Filtrar por:"), pg);
    data->setObjectName(QStringLiteral("RGData"));
    auto* ld = new QHBoxLayout(data);
    RbDataEmprestimo = new QRadioButton(QStringLiteral("Data de Empréstimo"), data);
    RbDataEmprestimo->setObjectName(QStringLiteral("RbDataEmprestimo"));
    RbDataEmprestimo->setChecked(true);
    RbDataDevolucao = new QRadioButton(QStringLiteral("Data de Devolução"), data);
    RbDataDevolucao->setObjectName(QStringLiteral("RbDataDevolucao"));
    ld->addWidget(RbDataEmprestimo);
    ld->addWidget(RbDataDevolucao);
    auto* lblData = rotuloCaixas("Data de Empréstimo", pg);
    lblData->setObjectName(QStringLiteral("LblData1"));
    DtInicial1 = CampoDataTela(pg, "DtInicial1");
    DtFinal1 = CampoDataTela(pg, "DtFinal1");
    DtInicial1->setDate(zv::db::Relogio::agoraEstacao().date().addDays(-30));
    DtFinal1->setDate(zv::db::Relogio::agoraEstacao().date());
    RgSaldo2 = new QComboBox(pg);
    RgSaldo2->setObjectName(QStringLiteral("RgSaldo2"));
    RgSaldo2->addItems({QStringLiteral("Todos"), QStringLiteral("Maior que zero"), QStringLiteral("Igual a zero")});
    // The print starts on loans with an open balance, unlike the list, which starts on all. The
    // index is cast to SaldoVasilhame, so the item order must follow the enum here too.
    RgSaldo2->setCurrentIndex(1);
    CbxMostrarDevolucoes = new QCheckBox(QStringLiteral("Exibir as devoluções"), pg);
    CbxMostrarDevolucoes->setObjectName(QStringLiteral("CbxMostrarDevolucoes"));
    // Starts disabled because the summary below starts checked. The handler that ties the two is
    // connected later and does not run for these first values, so both are set by hand to agree
    // with it.
    CbxMostrarDevolucoes->setEnabled(false);
    CbxResumido = new QCheckBox(QStringLiteral("Imprimir relatório resumido"), pg);
    CbxResumido->setObjectName(QStringLiteral("CbxResumido"));
    CbxResumido->setChecked(true);
    SGClientes = new QTableWidget(0, 6, pg);
    SGClientes->setObjectName(QStringLiteral("SGClientes"));
    SGClientes->setHorizontalHeaderLabels({QStringLiteral("Marcar"), QStringLiteral("Cliente"), QStringLiteral("Emprestada"),
                                           QStringLiteral("Devolvida"), QStringLiteral("Saldo"), QStringLiteral("Código")});
    // The hidden column carries the customer code, which SGClientesDblClick reads back to fill
    // m_marcados.
    SGClientes->setColumnHidden(5, true);
    SGClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGClientes->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGClientes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    g->addWidget(rotuloCaixas("Lançamento", pg), 0, 0);
    g->addWidget(edtLcto1, 1, 0);
    g->addWidget(rotuloCaixas("Selecione um cliente", pg), 0, 1);
    g->addWidget(CbxCliente2, 1, 1);
    g->addWidget(rotuloCaixas("Código", pg), 0, 2);
    g->addWidget(EdtCdPessoa2, 1, 2);
    g->addWidget(data, 2, 0, 1, 2);
    g->addWidget(lblData, 3, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DtInicial1);
    periodo->addWidget(rotuloCaixas("à", pg));
    periodo->addWidget(DtFinal1);
    periodo->addStretch(1);
    g->addLayout(periodo, 4, 0, 1, 2);
    g->addWidget(rotuloCaixas("Saldo", pg), 3, 2);
    g->addWidget(RgSaldo2, 4, 2);
    g->addWidget(CbxMostrarDevolucoes, 5, 0);
    g->addWidget(CbxResumido, 5, 1);
    g->addWidget(rotuloCaixas("Selecione os clientes que deseja filtrar para impressão (Dois cliques na grid abaixo)", pg), 6, 0, 1, 3);
    g->addWidget(SGClientes, 7, 0, 1, 4);
    g->setColumnStretch(3, 1);

    connect(CbxCliente2, &QComboBox::currentIndexChanged, this,
            [this](int i) { EdtCdPessoa2->setText(i < 0 ? QString() : CbxCliente2->itemData(i).toString()); });
    // The print takes the customer of the list the box names: a name typed over the choice forgets
    // it, and the print asks for one of the list rather than print the one chosen before.
    CbxCliente2->setInsertPolicy(QComboBox::NoInsert);
    desfazEscolhaAoDigitar(CbxCliente2, [this] { EdtCdPessoa2->clear(); });
    // Only the caption changes here. Which date is filtered is decided by RbDataDevolucao when the
    // report is printed.
    connect(RbDataEmprestimo, &QRadioButton::toggled, this, [lblData](bool emprestimo) {
        lblData->setText(emprestimo ? QStringLiteral("Data de Empréstimo") : QStringLiteral("Data de Devolução"));
    });
    // The returns can be shown only in the full report. Choosing the summary unchecks the option
    // as well as disabling it, so it does not remain checked while out of reach.
    connect(CbxResumido, &QCheckBox::toggled, this, [this](bool resumido) {
        if (resumido)
            CbxMostrarDevolucoes->setChecked(false);
        CbxMostrarDevolucoes->setEnabled(!resumido);
    });
    connect(SGClientes, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { SGClientesDblClick(linha); });
}

// Fills the grid with one row for each customer that TControleVasilhames::devedores gives. The
// balance is worked out here: 20 lent and 8 returned show 12. The mark column comes back blank and
// m_marcados is not touched.
void TFrmControleCaixas::preencheDevedores()
{
    const auto devedores = TControleVasilhames::devedores(db());
    SGClientes->setRowCount(int(devedores.size()));
    for (int i = 0; i < devedores.size(); ++i) {
        const auto& d = devedores.at(i);
        const QStringList celulas{QString(), d.nome, QString::number(d.emprestada), QString::number(d.devolvida),
                                  QString::number(d.emprestada - d.devolvida), QString::number(d.cdPessoa)};
        // The table owns the items and deletes the one a cell held before, so filling it again
        // needs no cleaning up. The position in celulas is the column number, with the code at 5.
        for (int c = 0; c < celulas.size(); ++c)
            SGClientes->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
}

// Toggles the \"S\" mark of the row, then rebuilds m_marcados from the whole grid. The list
// therefore always matches the marks on view after a double-click, in row order, and customers
// marked before the grid was last refilled drop out of it.
void TFrmControleCaixas::SGClientesDblClick(int linha)
{
    if (linha < 0 || linha >= SGClientes->rowCount())
        return;
    QTableWidgetItem* marca = SGClientes->item(linha, 0);
    marca->setText(marca->text() == QLatin1String("S") ? QString() : QStringLiteral("S"));
    m_marcados.clear();
    for (int i = 0; i < SGClientes->rowCount(); ++i)
        if (SGClientes->item(i, 0)->text() == QLatin1String("S"))
            m_marcados.append(SGClientes->item(i, 5)->text().toInt());
}

// Checks the print permission, gathers the filters, reads the rows and shows the summary or the
// full report. With no rows it says so and opens no preview.
void TFrmControleCaixas::BtnMdImprimirClick()
{
    if (VerificaPermissao(TagControleCaixas, QStringLiteral("I")) != QLatin1String("S"))
        return;
    if (!CbxCliente2->currentText().trimmed().isEmpty() && EdtCdPessoa2->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione um cliente da lista!"));
        CbxCliente2->setFocus();
        return;
    }
    TFiltroRelVasilhames f;
    f.de = DtInicial1->date();
    f.ate = DtFinal1->date();
    f.porDevolucao = RbDataDevolucao->isChecked();
    f.lancamento = edtLcto1->text().trimmed();
    // With no customer chosen the text is empty and the code becomes 0.
    f.cdPessoa = EdtCdPessoa2->text().trimmed().toInt();
    f.marcados = m_marcados;
    f.saldo = static_cast<SaldoVasilhame>(RgSaldo2->currentIndex());
    const bool resumido = CbxResumido->isChecked();
    // Both queries take the same filter and give the same kind of rows, so the test for an empty
    // result below serves either report.
    const auto linhas = resumido ? TControleVasilhames::resumo(db(), f) : TControleVasilhames::relatorio(db(), f);
    if (linhas.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                               QStringLiteral("Nenhuma informação foi encontrada de acordo com os filtros selecionados!"),
                               QStringLiteral("Informação"));
        return;
    }
    if (resumido) {
        TformRelControleCaixasResumido rel(linhas, this);
        rel.QuickRep1.visualizaSemBloquear(this);
    } else {
        TformRelControleCaixas rel(linhas, CbxMostrarDevolucoes->isChecked(), this);
        rel.QuickRep1.visualizaSemBloquear(this);
    }
}

// Fills the three customer boxes with names, keeping the code as text in the item data. It has to
// be text because CarregaCampos looks the customer up with findData on a string.
void TFrmControleCaixas::preencheClientes()
{
    for (QComboBox* c : {CbxCliente, CbxCliente1, CbxCliente2}) {
        // Adding the first item and resetting the index would otherwise fire the index handlers,
        // and that of CbxCliente1 reads the list again.
        const QSignalBlocker b(c);
        c->clear();
        for (const auto& [codigo, nome] : TControleVasilhames::clientes(db()))
            c->addItem(nome, QString::number(codigo));
        // Without this the first customer could stand as chosen though nobody picked him.
        c->setCurrentIndex(-1);
    }
}

// Turns the filters into the list query. Either the loan number or the customer is filled in, not
// both, while the loan period and the balance apply in both cases. A missing date or balance field
// falls back to the last 30 days and to all balances.
void TFrmControleCaixas::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    Q_UNUSED(campoFiltro);
    TFiltroVasilhames f;
    f.de = DtInicial ? DtInicial->date() : zv::db::Relogio::agoraEstacao().date().addDays(-30);
    f.ate = DtFinal ? DtFinal->date() : zv::db::Relogio::agoraEstacao().date();
    if (!RbFiltroCliente || !RbFiltroCliente->isChecked()) {
        f.lancamento = texto;
    } else {
        // A name that is no customer of the list lists nothing (never every customer's loans).
        if (EdtCdPessoa1->text().isEmpty() && !CbxCliente1->currentText().trimmed().isEmpty()) {
            ADOQryConsulta->clear();
            return;
        }
        // Reached with a chosen customer, or with the box left empty, in which case the code is 0.
        f.cdPessoa = EdtCdPessoa1->text().toInt();
    }
    f.saldo = RGSaldo ? static_cast<SaldoVasilhame>(RGSaldo->currentIndex()) : SaldoVasilhame::Todos;
    TControleVasilhames::preparaLista(consulta, f);
}

// Adds up the rows of the list by column position. Two loans of 10 lent, 4 returned, 6 open and 5
// lent, 5 returned, 0 open give 2 listed and totals of 15, 9 and 6.
void TFrmControleCaixas::atualizaTotais()
{
    int emprestada = 0, devolvida = 0, saldo = 0;
    const int linhas = ADOQryConsulta->rowCount();
    for (int i = 0; i < linhas; ++i) {
        emprestada += ADOQryConsulta->index(i, 3).data().toInt();
        devolvida += ADOQryConsulta->index(i, 4).data().toInt();
        saldo += ADOQryConsulta->index(i, 5).data().toInt();
    }
    LblListados->setText(QStringLiteral("Listados --> %1").arg(linhas));
    LblTotais->setText(QStringLiteral("Totais -> %1   %2   %3").arg(emprestada).arg(devolvida).arg(saldo));
}

// Copies the current row of the list to the data page. With no current row it changes nothing, so
// the fields and m_carregado keep what they had.
void TFrmControleCaixas::CarregaCampos()
{
    if (!temRegistroAtual())
        return;
    // The number as it was read. Returns and deletion use it instead of EdtLancamento, whose text
    // may be changed while editing.
    m_carregado = valorAtual(QStringLiteral("Lancamento")).toString();
    EdtLancamento->setText(m_carregado);
    // With the signals blocked the index handler does not write the code, which is set from the
    // row just below. A customer who is not in the box, where findData gives -1, thus still has
    // his code shown.
    const QSignalBlocker b(CbxCliente);
    CbxCliente->setCurrentIndex(CbxCliente->findData(valorAtual(QStringLiteral("cdPessoa")).toString()));
    EdtCdPessoa->setText(valorAtual(QStringLiteral("cdPessoa")).toString());
    DtEmprestimo->setDate(zv::db::momentoDe(valorAtual(QStringLiteral("dtEmprestimo"))).date());
    EdtQtdDevolvida->setText(QString::number(valorAtual(QStringLiteral("Devolvida")).toInt()));
    EdtQtdEmprestada->setText(valorAtual(QStringLiteral("Emprestada")).toString());
    // Set last because filling the lent amount makes the handler work out a balance; the one from
    // the list has the final word.
    EdtQtdSaldo->setText(valorAtual(QStringLiteral("Saldo")).toString());
    // The record as read, before any editing. Salva passes it to altera beside the new values, so
    // it also carries the old loan number when the number is changed.
    m_copia = {m_carregado, valorAtual(QStringLiteral("cdPessoa")).toInt(), CbxCliente->currentText(),
               valorAtual(QStringLiteral("Emprestada")).toInt(), valorAtual(QStringLiteral("Devolvida")).toInt(),
               zv::db::momentoDe(valorAtual(QStringLiteral("dtEmprestimo"))).date()};
    carregaDevolucoes();
    BtnDevolver->setEnabled(!m_carregado.isEmpty() && !editando());
}

// Shows the returns of the loaded loan, replacing those of the one before.
void TFrmControleCaixas::carregaDevolucoes()
{
    const auto linhas = TDAODevolucaoVasilhames::doLancamento(db(), m_carregado);
    DbGridDevolvidos->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas.at(i);
        auto* f = new QTableWidgetItem(l.funcionario);
        // The id of the return travels hidden in the first cell, where DbGridDevolvidosDblClick
        // looks for it when deleting the row.
        f->setData(Qt::UserRole, l.idDevolucao);
        DbGridDevolvidos->setItem(i, 0, f);
        DbGridDevolvidos->setItem(i, 1, new QTableWidgetItem(l.dtDevolucao.toString(QStringLiteral("dd/MM/yyyy"))));
        DbGridDevolvidos->setItem(i, 2, new QTableWidgetItem(QString::number(l.qtdDevolvida)));
    }
}

// Prepares the data page for a new loan. The box text is cleared apart from the index, since a
// typed name can stand there with no item chosen.
void TFrmControleCaixas::NovoRegistro()
{
    CbxCliente->setCurrentIndex(-1);
    CbxCliente->setEditText(QString());
    DtEmprestimo->setDate(zv::db::Relogio::agoraEstacao().date());
    EdtQtdEmprestada->clear();
    EdtQtdDevolvida->clear();
    // Needs its own clear: the handler of the lent amount ignores empty text and would leave the
    // old balance on view.
    EdtQtdSaldo->clear();
    DbGridDevolvidos->setRowCount(0);
    BtnDevolver->setEnabled(false);
    EdtLancamento->setFocus();
}

// Stops at the first missing field, warns and puts the focus there, so the user sees one message
// at a time.
bool TFrmControleCaixas::ValidaCampos()
{
    const auto falta = [](const QString& texto, QWidget* campo) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto, QStringLiteral("Atenção"));
        campo->setFocus();
        return false;
    };
    if (EdtLancamento->text().trimmed().isEmpty())
        return falta(QStringLiteral("Digite o nº do lançamento!"), EdtLancamento);
    // Tests the code and not the name, so a name typed without matching a customer of the list is
    // refused.
    if (EdtCdPessoa->text().trimmed().isEmpty())
        return falta(QStringLiteral("Selecione o cliente"), CbxCliente);
    if (EdtQtdEmprestada->text().trimmed().isEmpty())
        return falta(QStringLiteral("Digite a quantidade emprestada!"), EdtQtdEmprestada);
    return true;
}

// Gives back the loan number when the record was written and a null value when it was not. The
// amount returned goes in as 0, since it is not entered on this page.
QVariant TFrmControleCaixas::Salva()
{
    const TEmprestimoVasilhame e{EdtLancamento->text(), EdtCdPessoa->text().toInt(), CbxCliente->currentText(),
                                 EdtQtdEmprestada->text().toInt(), 0, DtEmprestimo->date()};
    const int usuario = EstadoLogin().codigoUsuario();
    const bool gravou = Status == Novo ? TControleVasilhames::inclui(db(), e, usuario)
                                       : TControleVasilhames::altera(db(), m_copia, e, usuario);
    return gravou ? QVariant(e.dsLancamento) : QVariant();
}

// Returns false when no loan is loaded or the user declines. Only CopiaVencida is handled here;
// another exception passes on to the caller.
bool TFrmControleCaixas::Exclui()
{
    if (m_carregado.isEmpty() || !zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão?"), zv::Mensagens::Botao::Nao))
        return false;
    try {
        return TControleVasilhames::exclui(db(), m_carregado, EstadoLogin().codigoUsuario());
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted by another station since the list was read: said so, and listed again.
        zv::mensagens().avisa(e.mensagem());
        return true;
    }
}

// The user gets a fixed text for saving or deleting, and the detail of the exception is not shown.
void TFrmControleCaixas::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    zv::mensagens().avisa(exclusao ? QStringLiteral("Erro ao excluir registro!") : QStringLiteral("Erro ao salvar!"));
}

// The base handler runs first so that the button states set here are the ones that remain.
void TFrmControleCaixas::PgCtrolMdCadastroChange()
{
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    // Returning needs a loaded loan on the data page and no edit in progress, the same rule
    // CarregaCampos applies.
    BtnDevolver->setEnabled(PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && !m_carregado.isEmpty() && !editando());
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) {
        // Only printing is left on the print page. Its grid is read again; the customers marked
        // before still filter the reports.
        for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdSalvar, BtnMdCancelar, BtnMdPrimeiro, BtnMdAnterior,
                               BtnMdProximo, BtnMdUltimo})
            b->setEnabled(false);
        BtnMdImprimir->setEnabled(true);
        preencheDevedores();
    }
}

// Registers a return for the loaded loan or for all loans of its customer: permission, scope,
// balance, amount and confirmation, in that order. Nothing is written before the confirmation, and
// leaving at an earlier step writes nothing.
void TFrmControleCaixas::BtnDevolverClick()
{
    if (m_carregado.isEmpty())
        return;
    if (VerificaPermissao(TagControleCaixas, QStringLiteral("B")) != QLatin1String("S")) {
        BtnMdCancelarClick();
        return;
    }
    const int escolha = perguntaDevolucao();
    if (escolha == 2)
        return;
    const bool todos = escolha == 1;
    const int cliente = EdtCdPessoa->text().toInt();
    // For one loan the balance on the screen is used; for all of them it is asked from the
    // database, as the screen knows only the loaded one. With 20 lent and 20 returned the balance
    // is 0 and the return stops below.
    const int saldo = todos ? TControleVasilhames::saldoCliente(db(), cliente) : EdtQtdSaldo->text().toInt();
    if (saldo < 1) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Não há mais vasilhames a serem devolvidos para este lançamento!"), QStringLiteral("Atenção"));
        return;
    }
    std::optional<int> qtd;
    // Asks again for as long as quantidade gives no value for the text. No answer or a blank one
    // is the way out of the loop.
    while (!qtd) {
        const auto texto = pedeQuantidade();
        if (!texto || texto->trimmed().isEmpty())
            return;
        qtd = TControleVasilhames::quantidade(*texto, saldo, todos);
    }
    if (zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a devolução de %1 vasilhames?").arg(*qtd), zv::Mensagens::Botao::Nao,
                                       QStringLiteral("Confirmação"))) {
        const int usuario = EstadoLogin().codigoUsuario();
        if (todos)
            TControleVasilhames::devolveTodos(db(), cliente, *qtd, usuario, zv::db::Relogio::agoraEstacao().date());
        else
            TControleVasilhames::devolveDeste(db(), m_carregado, *qtd, usuario, zv::db::Relogio::agoraEstacao().date());
    }
    // Runs even if the confirmation was declined. The loaded loan is passed so that the record
    // shown afterwards carries the new balance and returns.
    AtualizaConsulta(m_carregado);
    CarregaRegistro();
}

// Deletes one return after confirmation. A double-click on any column works, since the id is taken
// from the first cell of the row; with no item there, the user is not even asked.
void TFrmControleCaixas::DbGridDevolvidosDblClick(int linha)
{
    const QTableWidgetItem* item = DbGridDevolvidos->item(linha, 0);
    if (!item ||
        !zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão dessa linha?"), zv::Mensagens::Botao::Nao,
                                        QStringLiteral("Confirmação")))
        return;
    TControleVasilhames::excluiDevolucao(db(), item->data(Qt::UserRole).toInt(), m_carregado, EstadoLogin().codigoUsuario());
    // The deletion changes the returned amount and the balance of the loan, so both the list and
    // the data page are read again.
    AtualizaConsulta(m_carregado);
    CarregaRegistro();
}

#include "moc_FormControleCaixas.cpp"
