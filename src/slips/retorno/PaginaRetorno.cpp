/*
 * Shows the records of a bank return file in a grid, all through one path. Choosing an account
 * fills m_banco, choosing a file fills m_arquivo, and CarregaRetornoBancario reads the file with
 * leRetorno, has carregaRetorno write it to the connection's scratch table and reads that table
 * back into m_linhas and the grid. A change of filter or order runs the same path again on
 * m_arquivo. Grid row i stands for m_linhas[i], which the colouring and the jump to the
 * receivables screen rely on. A load needs leRetorno set by the owner and an account chosen.
 */
#include "slips/retorno/PaginaRetorno.h"

#include "domain/boleto/NEGBanco.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/TelaMdi.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/receber/CdReceber.h"
#include "slips/retorno/RelRetorno.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::boletos;

namespace {

// Grid column numbers, in the order of the header labels set in the constructor; a new column also
// changes the count of 11 given to SgRetorno there.
enum ColunaRetorno { rtStatus, rtSacado, rtNossoNumero, rtDoc, rtVencimento, rtOcorrencia, rtDocto, rtRecebido, rtPago, rtJuros, rtPessoa };

// Leaves out ItemIsEditable, so the cell can be selected but not typed into; direita is for the
// amounts.
QTableWidgetItem* celulaRetorno(const QString& texto, bool direita = false)
{
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QString dataRetorno(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

// Hands out a reference to one static function, so assigning to it replaces the dialog for every
// page. A cancelled dialog returns an empty string, which BitBtn1Click takes as no choice.
std::function<QString(QWidget*)>& TPaginaRetorno::escolheArquivo()
{
    static std::function<QString(QWidget*)> f = [](QWidget* pai) {
        return QFileDialog::getOpenFileName(pai, QStringLiteral("Localizar Arquivo"), {},
                                            QStringLiteral("Arquivos de retorno (*.ret);;Arquivos de retorno (*.sai)"));
    };
    return f;
}

TPaginaRetorno::TPaginaRetorno(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TbsRetorno"));
    CbxBancoRetorno = new QComboBox(this);
    CbxBancoRetorno->setObjectName(QStringLiteral("CbxBancoRetorno"));
    // QComboBox has no signal for losing the focus, so eventFilter watches for it and emits
    // bancoDeixado.
    CbxBancoRetorno->installEventFilter(this);
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("Localizar Arquivo"));
    CbxFiltroTipoRetorno = new QComboBox(this);
    CbxFiltroTipoRetorno->setObjectName(QStringLiteral("CbxFiltroTipoRetorno"));
    CbxFiltroTipoRetorno->addItem(QStringLiteral("TODOS"));
    CbxOrdenar = new QComboBox(this);
    CbxOrdenar->setObjectName(QStringLiteral("CbxOrdenar"));
    CbxOrdenar->addItems({QStringLiteral("CLIENTE"), QStringLiteral("NOSSO NUMERO")});
    SgRetorno = new QTableWidget(0, 11, this);
    SgRetorno->setObjectName(QStringLiteral("SgRetorno"));
    SgRetorno->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Sacado"), QStringLiteral("Nosso Número"),
                                          QStringLiteral("Nº Doc"), QStringLiteral("Vencimento"), QStringLiteral("Dt Ocorrencia"),
                                          QStringLiteral("R$ Docto"), QStringLiteral("R$ Recebido"), QStringLiteral("Pago"),
                                          QStringLiteral("Juros"), QStringLiteral("cdPessoa")});
    SgRetorno->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgRetorno->setSelectionMode(QAbstractItemView::SingleSelection);
    SgRetorno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgRetorno->verticalHeader()->hide();
    SgRetorno->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Hidden columns still get their cells: AtualizaSituacaoPagamento writes its result to rtPago.
    for (int c : {int(rtVencimento), int(rtRecebido), int(rtPago), int(rtPessoa)})
        SgRetorno->setColumnHidden(c, true);
    SgRetorno->setColumnWidth(rtStatus, 200);
    SgRetorno->setColumnWidth(rtSacado, 200);
    SgRetorno->setColumnWidth(rtNossoNumero, 120);
    BtnImprimirRetorno = BotaoTela(this, "BtnImprimirRetorno", QStringLiteral("&Imprimir"));

    auto* topo = new QGridLayout;
    topo->addWidget(RotuloCampo(this, "LblBancoRetorno", QStringLiteral("Banco | Número | Agência | Conta Corrente"), CbxBancoRetorno), 0, 0, 1, 2);
    topo->addWidget(CbxBancoRetorno, 1, 0);
    topo->addWidget(BitBtn1, 1, 1);
    topo->addWidget(RotuloCampo(this, "LblFiltroTipoRetorno", QStringLiteral("Filtrar por tipo de retorno"), CbxFiltroTipoRetorno), 2, 0);
    topo->addWidget(RotuloCampo(this, "LblOrdenar", QStringLiteral("Ordenar por:"), CbxOrdenar), 2, 1);
    topo->addWidget(CbxFiltroTipoRetorno, 3, 0);
    topo->addWidget(CbxOrdenar, 3, 1);
    topo->setColumnStretch(0, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(SgRetorno, 1);
    l->addLayout(LinhaBotoes({BtnImprimirRetorno}));

    // activated answers only to a choice by the user, so filling a box from code does not start a
    // load.
    connect(CbxBancoRetorno, &QComboBox::activated, this, zv::guardado(this, [this] { CbxBancoRetornoChange(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(CbxFiltroTipoRetorno, &QComboBox::activated, this, zv::guardado(this, [this] { CbxFiltroTipoRetornoChange(); }));
    // A new order shares the filter's handler and so reads the file again, rather than sorting the
    // rows on screen.
    connect(CbxOrdenar, &QComboBox::activated, this, zv::guardado(this, [this] { CbxFiltroTipoRetornoChange(); }));
    connect(SgRetorno, &QTableWidget::cellClicked, this, zv::guardado(this, [this] { AtualizaSituacaoPagamento(); }));
    connect(SgRetorno, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this] { SgRetornoDblClick(); }));
    connect(BtnImprimirRetorno, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnImprimirRetornoClick(); }));
}

bool TPaginaRetorno::eventFilter(QObject* o, QEvent* e)
{
    if (o == CbxBancoRetorno && e->type() == QEvent::FocusOut)
        Q_EMIT bancoDeixado();
    return QWidget::eventFilter(o, e);
}

// Replaces the items but leaves m_banco alone; the account follows the box only when
// CbxBancoRetornoChange runs.
void TPaginaRetorno::defineBancos(const QStringList& itens)
{
    CbxBancoRetorno->clear();
    CbxBancoRetorno->addItems(itens);
}

// Cuts the account out of the item's text: "Banco X | 001 | 1234 | 5678-9" gives number "001" from
// field 2 and account "5678-9" from field 4. The item layout built by bancosCredito must therefore
// keep its order and its bars.
void TPaginaRetorno::CbxBancoRetornoChange()
{
    const QString texto = CbxBancoRetorno->currentText();
    const QString numero = PegaCampo(texto, QStringLiteral("|"), 2).trimmed();
    if (numero.isEmpty()) {
        m_banco.reset();
        return;
    }
    m_banco = TNEGBanco::getBanco(TTelaMdi::db(), numero, PegaCampo(texto, QStringLiteral("|"), 4).trimmed());
}

void TPaginaRetorno::BitBtn1Click()
{
    // Forgets the earlier file before asking: after a cancelled dialog the old rows stay on
    // screen, but a change of filter or order has no file to load.
    m_arquivo.clear();
    const QString escolhido = escolheArquivo()(this);
    if (escolhido.trimmed().isEmpty())
        return;
    m_arquivo = escolhido;
    CarregaRetornoBancario(m_arquivo);
}

// Reads, stores and shows a file. A failure while reading leaves the former rows in place, since
// the grid is emptied only afterwards; a failure while storing leaves the grid empty.
void TPaginaRetorno::CarregaRetornoBancario(const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty())
        return;
    QList<TituloRetorno> titulos;
    try {
        // Thrown inside the try so that a missing account or reader is shown in the same error box
        // as a file that cannot be read.
        if (!m_banco)
            throw zv::Erro(QStringLiteral("Erro ao configurar componente ACBr. \r\n") + QStringLiteral("Selecione um banco!"));
        if (!leRetorno)
            throw zv::Erro(QStringLiteral("A leitura de arquivos de retorno não está disponível."));
        titulos = leRetorno(*m_banco, arquivo);
    } catch (const std::exception& e) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, zv::mensagemDe(e), QStringLiteral("Erro"));
        return;
    }
    // The grid and m_linhas are emptied together, so that no row is left without its record if the
    // store fails.
    SgRetorno->setRowCount(0);
    m_linhas.clear();
    const QString filtro = CbxFiltroTipoRetorno->currentText().trimmed().isEmpty() ? QStringLiteral("TODOS")
                                                                                     : CbxFiltroTipoRetorno->currentText();
    ResultadoCargaRetorno r;
    try {
        // The date stored as dtArquivo comes from Relogio and not from the file; listaBaixa later
        // picks its period by that column.
        r = carregaRetorno(TTelaMdi::db(), titulos, *m_banco, filtro, arquivo, zv::db::Relogio::dataExecucao());
    } catch (const std::exception& e) {
        zv::mensagens().avisa(zv::mensagemDe(e));
        return;
    }
    // While this is set CbxFiltroTipoRetornoChange returns at once, so refilling the box cannot
    // start a load inside this one.
    m_carregando = true;
    CbxFiltroTipoRetorno->clear();
    CbxFiltroTipoRetorno->addItems(r.tipos);
    CbxFiltroTipoRetorno->setCurrentIndex(m_indiceFiltro < r.tipos.size() ? m_indiceFiltro : 0);
    m_carregando = false;
    preencheGrade();
    AtualizaSituacaoPagamento();
}

// Takes the rows from the scratch table in the chosen order. Each column gets an item, even the
// ones left blank, because AtualizaSituacaoPagamento uses item(i, c) without testing for null.
void TPaginaRetorno::preencheGrade()
{
    m_linhas = linhasRetorno(TTelaMdi::db(), CbxOrdenar->currentText() == QLatin1String("CLIENTE"));
    SgRetorno->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaRetorno& l = m_linhas[i];
        SgRetorno->setItem(i, rtStatus, celulaRetorno(l.ocorrencia));
        SgRetorno->setItem(i, rtSacado, celulaRetorno(l.nomeCliente));
        SgRetorno->setItem(i, rtNossoNumero, celulaRetorno(l.nossoNumero));
        SgRetorno->setItem(i, rtDoc, celulaRetorno(l.documento));
        SgRetorno->setItem(i, rtVencimento, celulaRetorno(dataRetorno(l.dtVencimento)));
        SgRetorno->setItem(i, rtOcorrencia, celulaRetorno(dataRetorno(l.dtOcorrencia)));
        SgRetorno->setItem(i, rtDocto, celulaRetorno(l.valorDocumento.formata(2), true));
        SgRetorno->setItem(i, rtRecebido, celulaRetorno({}));
        SgRetorno->setItem(i, rtPago, celulaRetorno({}));
        SgRetorno->setItem(i, rtJuros, celulaRetorno(l.valorJuros.formata(2), true));
        SgRetorno->setItem(i, rtPessoa, celulaRetorno(l.cdPessoa > 0 ? QString::number(l.cdPessoa) : QString()));
    }
}

// Asks the database again for each row, so a click on the grid shows payments made since the load.
// The answer, "1" or "0", goes to the hidden rtPago column and decides the colour; a row without a
// customer name is not asked about.
void TPaginaRetorno::AtualizaSituacaoPagamento()
{
    for (int i = 0; i < m_linhas.size() && i < SgRetorno->rowCount(); ++i) {
        const LinhaRetorno& l = m_linhas[i];
        QString pago;
        if (!l.nomeCliente.isEmpty())
            pago = situacaoPagamento(TTelaMdi::db(), l);
        SgRetorno->item(i, rtPago)->setText(pago);
        // Paid records of a customer: green once no open instalment carries the slip, red while one does.
        QBrush cor;
        if (ocorrenciaPaga(l.ocorrencia) && l.nomeCliente != QLatin1String(ClienteAvulso))
            cor = pago == QLatin1String("1") ? QBrush(Qt::darkGreen) : QBrush(Qt::red);
        // For other rows the brush is still the default one, which removes a colour set by an
        // earlier call.
        for (int c = 0; c < SgRetorno->columnCount(); ++c)
            SgRetorno->item(i, c)->setForeground(cor);
    }
}

void TPaginaRetorno::CbxFiltroTipoRetornoChange()
{
    if (m_carregando)
        return;
    // Remembered before the load, which empties the box and then restores the choice from this
    // index.
    m_indiceFiltro = CbxFiltroTipoRetorno->currentIndex();
    CarregaRetornoBancario(m_arquivo);
}

// Opens the receivables screen already searching for the row's slip. A number of 13 characters or
// more is searched as it is, with entry 8 of CbxOrdem; a shorter one, such as "123456", gives way
// to the record's document, with entry 4.
void TPaginaRetorno::SgRetornoDblClick()
{
    const int linha = SgRetorno->currentRow();
    if (linha < 0 || linha >= m_linhas.size() || m_linhas[linha].ocorrencia.isEmpty())
        return;
    // Opening the receivables list is viewing them.
    if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("V")) != QLatin1String("S"))
        return;
    const LinhaRetorno& l = m_linhas[linha];
    auto* tela = new TFrmReceber(nullptr);
    tela->mostra();
    const QString numero = l.nossoNumero.trimmed();
    const bool porBoleto = numero.size() >= 13;
    tela->CbxOrdem->setCurrentIndex(porBoleto ? 8 : 4);
    // setCurrentIndex and setText do not emit activated and textEdited, which Qt keeps for the
    // user's own input, so both are emitted here to make the screen react.
    Q_EMIT tela->CbxOrdem->activated(tela->CbxOrdem->currentIndex());
    const QString texto = porBoleto ? numero : l.documento.trimmed();
    tela->EdtPesquisa->setText(texto);
    Q_EMIT tela->EdtPesquisa->textEdited(texto);
    AtualizaSituacaoPagamento();
}

// Prints from the scratch table and not from the grid, so the report holds what the last load
// wrote there, in the order the box shows now.
void TPaginaRetorno::BtnImprimirRetornoClick()
{
    const QList<LinhaRetorno> linhas = linhasRetorno(TTelaMdi::db(), CbxOrdenar->currentText() == QLatin1String("CLIENTE"));
    if (linhas.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nenhum dado para listar"), QStringLiteral("Atenção"));
        return;
    }
    TfrmRelRetorno rel(this);
    rel.QuickRep1.defineDados(zv::rel::Dados(colunasRelRetorno(), dadosRelRetorno(linhas)));
    rel.Preview();
}

#include "moc_PaginaRetorno.cpp"
