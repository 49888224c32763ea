/*
 * Turns the amount paid by card into editable instalment rows and, on confirmation, into a saved
 * card document. A new choice runs down one chain: the card list, then the count, day step and
 * fee, then the rows, which PreencheStGrid rebuilds from nothing. Confirming goes the other way:
 * the cells are read back as text, checked, given their share of the fee and handed to
 * gravaDocumentoCartao in one request. The caller's fields are first used in showEvent, so they
 * must be set before the dialog is shown. m_podeSair holds the dialog open until a save succeeds
 * or the user confirms leaving.
 */
#include "receivables/cartao/RecebimentoCartao.h"
#include "platform/core/NumeroDigitado.h"

#include "domain/cartao/DAOAdmCartao.h"
#include "domain/cartao/DAOCartao.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/CampoColuna.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using zv::Currency;
using namespace zv::receber;

namespace {

// Column positions of SgParcelas. The header labels and the text list in PreencheStGrid follow the
// same order without using these names, so a new or moved column has to change in all three
// places.
enum ColunaCartao { cParcelaCartao, cDocumentoCartao, cValorCartao, cVencimentoCartao };

// The code in the text is for the reader; the methods take it from the item's data, so this format
// can change without touching them.
QString itemCartao(const QString& nome, int codigo) { return nome + QStringLiteral(" | ") + QString::number(codigo); }

} // namespace

TFrmRecebimentoCartao::TFrmRecebimentoCartao(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmRecebimentoCartao"));
    setWindowTitle(QString::fromUtf8("Gerar contas a receber do recebimento com cartão"));
    setModal(true);

    auto nomeado = [](auto* w, const char* nome) {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    };
    cbxAdm = nomeado(new QComboBox(this), "cbxAdm");
    CbxPessoa = nomeado(new QComboBox(this), "CbxPessoa");
    CbxTipo = nomeado(new QComboBox(this), "CbxTipo");
    CbxParcelas = nomeado(new QComboBox(this), "CbxParcelas");
    edtParcelas = nomeado(new QLineEdit(QStringLiteral("30"), this), "edtParcelas");
    // Stays hidden and carries the day step as text: CbxTipoChange writes it and PreencheStGrid
    // reads it. The initial 30 serves the first grid, built before a type is chosen.
    edtParcelas->setVisible(false);
    lblValor = nomeado(new QLabel(QStringLiteral("0,00"), this), "lblValor");
    lblValor->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    SgParcelas = nomeado(new QTableWidget(0, 4, this), "SgParcelas");
    BtnConfirmar = nomeado(new QPushButton(QStringLiteral("Con&firmar"), this), "BtnConfirmar");
    BtnCancelar = nomeado(new QPushButton(QStringLiteral("&Cancelar"), this), "BtnCancelar");
    BtnCancelar->setVisible(false);

    for (const TipoCartaoRecebimento& t : tiposCartaoRecebimento())
        CbxTipo->addItem(t.nome);
    // A combo box selects its first item by itself when filled, so the choice is taken back and
    // the user has to pick a type. CbxParcelas below keeps that automatic choice and so starts at
    // 1.
    CbxTipo->setCurrentIndex(-1);
    for (int i = 1; i <= 12; ++i)
        CbxParcelas->addItem(QString::number(i));
    CbxParcelas->setEnabled(false);
    SgParcelas->setHorizontalHeaderLabels(
        {QStringLiteral("Parcela"), QStringLiteral("Documento"), QStringLiteral("Valor"), QStringLiteral("Vencimento")});
    SgParcelas->verticalHeader()->setVisible(false);
    // A document is stored by its first ten characters: the cell takes no more, so none is cut.
    limitaCelulasAColuna(SgParcelas, QStringLiteral("Parcela"), QStringLiteral("dsDocumento"), 10, cDocumentoCartao);
    SgParcelas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto* campos = new QGridLayout;
    auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(campo);
        return l;
    };
    campos->addWidget(rotulo(QStringLiteral("&Administradora"), cbxAdm), 0, 0);
    campos->addWidget(cbxAdm, 0, 1, 1, 3);
    campos->addWidget(rotulo(QString::fromUtf8("Car&tão"), CbxPessoa), 1, 0);
    campos->addWidget(CbxPessoa, 1, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Ti&po"), CbxTipo), 2, 0);
    campos->addWidget(CbxTipo, 2, 1);
    campos->addWidget(rotulo(QStringLiteral("Parce&las"), CbxParcelas), 2, 2);
    campos->addWidget(CbxParcelas, 2, 3);
    campos->addWidget(new QLabel(QStringLiteral("Valor R$"), this), 3, 0);
    campos->addWidget(lblValor, 3, 1);
    campos->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(SgParcelas, 1);
    layout->addLayout(botoes);
    resize(560, 360);

    PreencheAdministradoras();
    // PreencheCartoes reads the current company, so one has to be current before it runs.
    cbxAdm->setCurrentIndex(cbxAdm->count() > 0 ? 0 : -1);
    PreencheCartoes();

    // Connected after the first fill, so filling does not run the handlers. `activated` answers to
    // the user's choice alone, while currentIndexChanged also answers to changes made by code,
    // which is why the methods below block signals when they refill or reset a box.
    connect(cbxAdm, &QComboBox::activated, this, zv::guardado(this, [this] { cbxAdmChange(); }));
    connect(CbxPessoa, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxTipoChange(); }));
    connect(CbxTipo, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxTipoChange(); }));
    connect(CbxParcelas, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { PreencheStGrid(); }));
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCancelarClick(); }));
}

void TFrmRecebimentoCartao::PreencheAdministradoras()
{
    cbxAdm->clear();
    for (const zv::dominio::TItemCartao& a : TDAOAdmCartao::administradorasAtivas(ConexaoAtual()))
        cbxAdm->addItem(itemCartao(a.nmPessoa.toUpper(), a.cdPessoa), a.cdPessoa);
}

void TFrmRecebimentoCartao::PreencheCartoes()
{
    // Clearing, adding the first item and resetting the index would each set off CbxTipoChange in
    // the middle of the fill.
    const QSignalBlocker b(CbxPessoa);
    CbxPessoa->clear();
    const int adm = cbxAdm->currentIndex() >= 0 ? cbxAdm->currentData().toInt() : 0;
    if (adm > 0)
        for (const zv::dominio::TBandeiraCartao& c : TDAOCartao::bandeirasDaAdministradora(ConexaoAtual(), adm))
            // Upper case here, not by the engine: SQLite's UPPER leaves accented letters as they are.
            CbxPessoa->addItem(itemCartao(c.nmPessoa.toUpper(), c.cdPessoa), c.cdPessoa);
    // Leaves no card chosen, even when there is a single one; BtnConfirmarClick refuses to save in
    // that state.
    CbxPessoa->setCurrentIndex(-1);
}

void TFrmRecebimentoCartao::cbxAdmChange()
{
    if (cbxAdm->currentIndex() < 0)
        return;
    PreencheCartoes();
    // PreencheCartoes works with signals blocked, so this call brings the rest up to date. With a
    // type chosen, the fee of the previous company's card falls back to zero here, as no card is
    // selected any more.
    CbxTipoChange();
}

// Answers 0 when no card is chosen, which CbxTipoChange takes as "no fee to load".
int TFrmRecebimentoCartao::codigoCartao() const
{
    return CbxPessoa->currentIndex() >= 0 ? CbxPessoa->currentData().toInt() : 0;
}

// Serves a change of card as well as of type. Either one puts the count back to 1 and rebuilds the
// rows, so cells the user had edited are lost. With no type chosen (position -1) the day step
// comes from "Débito" and the count stays disabled.
void TFrmRecebimentoCartao::CbxTipoChange()
{
    const int posicao = CbxTipo->currentIndex();
    const TipoCartaoRecebimento& tipo = tipoCartaoRecebimento(posicao);
    {
        // Without the blocker the reset would rebuild the grid at once, with the day step of the
        // previous type still in edtParcelas.
        const QSignalBlocker b(CbxParcelas);
        CbxParcelas->setCurrentIndex(0);
    }
    CbxParcelas->setEnabled(posicao >= 0 && tipo.parcelado);
    edtParcelas->setText(QString::number(tipo.passoDias));
    PreencheStGrid();
    // The fee keeps its earlier value here; BtnConfirmarClick stops on a missing type before it
    // uses the fee.
    if (posicao < 0)
        return;
    const int cartao = codigoCartao();
    const auto dados = cartao > 0 ? TDAOCartao::carrega(ConexaoAtual(), cartao) : std::nullopt;
    vtx_Cartao = dados ? taxaDoTipo(*dados, posicao) : Currency();
}

void TFrmRecebimentoCartao::PreencheStGrid()
{
    const int n = CbxParcelas->currentText().toInt();
    const Currency valor = zv::moedaDigitada(lblValor->text(), QStringLiteral("Valor"));
    const QList<LinhaParcelaCartao> linhas = montaParcelasCartao(vLancamento, valor, n, zv::db::Relogio::dataExecucao(),
                                                                 edtParcelas->text().toInt());
    // Rows beyond the new count are dropped with their cells. For the rows that stay, setItem
    // deletes the old item and the table owns the new one, so nothing is freed by hand.
    SgParcelas->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaParcelaCartao& l = linhas.at(i);
        const QStringList textos = {l.parcela, l.documento, l.valor, l.vencimento};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos.at(c));
            if (c == cValorCartao)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SgParcelas->setItem(i, c, item);
        }
    }
}

// Rows are passed on as they stand, blank ones included; validaParcelasCartao decides which of
// them count.
QList<LinhaParcelaCartao> TFrmRecebimentoCartao::linhasGrade() const
{
    auto celula = [this](int l, int c) {
        const QTableWidgetItem* item = SgParcelas->item(l, c);
        return item ? item->text() : QString();
    };
    QList<LinhaParcelaCartao> linhas;
    for (int l = 0; l < SgParcelas->rowCount(); ++l)
        linhas.append({celula(l, cParcelaCartao), celula(l, cDocumentoCartao), celula(l, cValorCartao),
                       celula(l, cVencimentoCartao)});
    return linhas;
}

void TFrmRecebimentoCartao::BtnConfirmarClick()
{
    // The amount is read from the label's text, the same source the grid was built from. Text that
    // cannot be read as money gives no value and ends here, just as zero or a negative amount
    // does.
    const std::optional<Currency> valor = zv::leMoedaTexto(lblValor->text());
    if (!valor || *valor <= Currency()) {
        zv::mensagens().avisa(QString::fromUtf8("O valor pago com cartão é inválido!"));
        return;
    }
    QList<zv::dominio::TParcelaDocumentoCartao> parcelas;
    QString erro = validaParcelasCartao(linhasGrade(), observacaoCartao(ContasPagar), &parcelas);
    // Looked at after the rows, so a fault in the grid is reported before a missing card or type.
    if (erro.isEmpty() && (CbxPessoa->currentIndex() < 0 || CbxTipo->currentIndex() < 0))
        erro = QString::fromUtf8("Campos obrigatórios não preenchidos!");
    // Needs the instalments filled by the check above and completes them in place. With 100,00 in
    // three at a fee of 2,5 %, the document's fee is 2,50: the rows of 33,33 take 0,83 each and
    // the last takes the remaining 0,84.
    if (erro.isEmpty())
        erro = distribuiTaxaCartao(parcelas, *valor, vtx_Cartao);
    if (!erro.isEmpty()) {
        zv::mensagens().avisa(erro);
        SgParcelas->setFocus();
        return;
    }
    PedidoDocumentoCartao pedido;
    pedido.lancamento = vLancamento.left(10);
    pedido.cdCliente = cdCliente;
    pedido.contasPagar = ContasPagar;
    pedido.cdCartao = codigoCartao();
    pedido.posicaoTipo = CbxTipo->currentIndex();
    pedido.valor = *valor;
    pedido.taxa = vtx_Cartao;
    pedido.emissao = zv::db::Relogio::dataExecucao();
    pedido.cdUsuario = EstadoLogin().codigoUsuario();
    pedido.parcelas = parcelas;
    try {
        // m_documento is assigned once the save has returned, so documentoGravado() stays empty
        // when it throws.
        m_documento = gravaDocumentoCartao(ConexaoAtual(), pedido);
    } catch (const std::exception&) {
        // Nothing was written; the entries stay for another try, or the user may leave now.
        zv::mensagens().erro(QString::fromUtf8("Não foi possível salvar os dados, tente novamente!"));
        BtnCancelar->setVisible(true);
        return;
    }
    zv::mensagens().informa(QString::fromUtf8("Lançamento realizado com sucesso!"));
    // Set before accept(), so a close event that follows is let through.
    m_podeSair = true;
    accept();
}

void TFrmRecebimentoCartao::BtnCancelarClick()
{
    if (!zv::mensagens().perguntaPadrao(QString::fromUtf8("Nenhum documento do cartão foi gravado. Deseja sair assim mesmo?"),
                                        zv::Mensagens::Botao::Nao))
        return;
    m_podeSair = true;
    // Calls the base directly, as the user has already confirmed; m_podeSair covers a close event
    // that may follow.
    QDialog::reject();
}

// QDialog sends Esc and a granted close through this virtual method, so a call made before leaving
// is allowed does nothing.
void TFrmRecebimentoCartao::reject()
{
    if (m_podeSair)
        QDialog::reject();
}

// The title and the rows wait for this moment because the constructor runs before the caller can
// set ContasPagar, vLancamento and lblValor.
void TFrmRecebimentoCartao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (ContasPagar)
        setWindowTitle(QString::fromUtf8("Gerar contas a pagar do recebimento com cartão"));
    PreencheStGrid();
    cbxAdm->setFocus();
}

void TFrmRecebimentoCartao::keyPressEvent(QKeyEvent* e)
{
    // Alt+F4 and Esc do not leave the dialog.
    if (e->key() == Qt::Key_F4 || e->key() == Qt::Key_Escape) {
        // Accepting the event marks the key as handled, so it does not travel on to QDialog, which
        // would turn Esc into reject().
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// A close request from the window system does not pass through keyPressEvent and is held here.
// Ignoring the event keeps the dialog open.
void TFrmRecebimentoCartao::closeEvent(QCloseEvent* e)
{
    if (m_podeSair || result() == QDialog::Accepted)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

#include "moc_RecebimentoCartao.cpp"
