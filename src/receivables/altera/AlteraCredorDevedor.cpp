/*
 * Dialog that moves a document to another debtor or creditor, or to another card. The lists hold
 * "name | code" entries; choosing one copies its code into a disabled box, and saving reads those
 * boxes, not the lists. Hidden labels carry the document's type, status and linked entry, so they,
 * the present codes and the version stamp must be filled before the user saves. Types P and Q make
 * one change and finish; the others change the debtor first and then the card, each being
 * optional. On acceptance novoCodigo and novoTexto hold the new choice.
 */
#include "receivables/altera/AlteraCredorDevedor.h"

#include "domain/documentos/DAOLancto.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/altera/AlteracaoDevedor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::contas;

namespace {

QLineEdit* campoAltera(QWidget* pai, const char* nome, bool somenteLeitura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

// Asked for at each use, so the dialog keeps no connection of its own between two actions.
QSqlDatabase conexao()
{
    return ConexaoAtual();
}

} // namespace

TFrmAlteraDevedorCredor::TFrmAlteraDevedorCredor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAlteraDevedorCredor"));
    setWindowTitle(QStringLiteral("Alteração de Devedor / Credor"));
    auto* raiz = new QVBoxLayout(this);
    auto* doc = new QHBoxLayout;
    doc->addWidget(new QLabel(QStringLiteral("Número do Lançamento:"), this));
    LblLancamento = RotuloCampo(this, "LblLancamento", {});
    doc->addWidget(LblLancamento, 1);
    lblTipo = RotuloCampo(this, "lblTipo", {});
    LblStatus = RotuloCampo(this, "LblStatus", {});
    LblLancamento_1 = RotuloCampo(this, "LblLancamento_1", {});
    // Never shown, but legenda() and BtnMdSalvarClick() read their texts as the document's data.
    for (QLabel* l : {lblTipo, LblStatus, LblLancamento_1})
        l->hide();
    raiz->addLayout(doc);

    auto* g = new QGridLayout;
    Label8 = RotuloCampo(this, "Label8", QStringLiteral("DEVEDOR/CREDOR ATUAL:"));
    Edit1 = campoAltera(this, "Edit1", true);
    Edit2 = campoAltera(this, "Edit2", true);
    Label1 = RotuloCampo(this, "Label1", QStringLiteral("ALTERAR PARA:"));
    CbxCredDev = new QComboBox(this);
    CbxCredDev->setObjectName(QStringLiteral("CbxCredDev"));
    CbxCredDev->setEditable(true);
    // Typing serves to search the list; without this policy, Enter would add the typed text as an
    // entry with no code.
    CbxCredDev->setInsertPolicy(QComboBox::NoInsert);
    CbxCredDev->setToolTip(QStringLiteral("Nome do credor ou devedor"));
    EdtCdCredDeb = campoAltera(this, "EdtCdCredDeb", false);
    // Filled only by choosing from the list, so the code always comes from an entry and not from
    // the keyboard.
    EdtCdCredDeb->setEnabled(false);
    edtCartao = campoAltera(this, "edtCartao", true);
    edtCodCartaoAtual = campoAltera(this, "edtCodCartaoAtual", true);
    Label6 = RotuloCampo(this, "Label6", QStringLiteral("ALTERAR PARA:"));
    cbxCartao = new QComboBox(this);
    cbxCartao->setObjectName(QStringLiteral("cbxCartao"));
    cbxCartao->setEditable(true);
    cbxCartao->setInsertPolicy(QComboBox::NoInsert);
    edtCodCartao = campoAltera(this, "edtCodCartao", false);
    edtCodCartao->setEnabled(false);
    for (QLineEdit* e : {Edit2, EdtCdCredDeb, edtCodCartaoAtual, edtCodCartao})
        e->setMaximumWidth(80);
    int linha = 0;
    // Each call takes two grid rows, captions above and fields below: the first uses rows 0 and 1,
    // the second rows 2 and 3.
    auto linhaCampos = [&](QLabel* rot, QWidget* campo, QLineEdit* codigo) {
        g->addWidget(rot, linha, 0);
        g->addWidget(new QLabel(QStringLiteral("CÓDIGO"), this), linha++, 1);
        g->addWidget(campo, linha, 0);
        g->addWidget(codigo, linha++, 1);
    };
    linhaCampos(Label8, Edit1, Edit2);
    linhaCampos(Label1, CbxCredDev, EdtCdCredDeb);
    linhaCampos(RotuloCampo(this, "Label5", QStringLiteral("CARTÃO ATUAL:")), edtCartao, edtCodCartaoAtual);
    linhaCampos(Label6, cbxCartao, edtCodCartao);
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);
    auto* botoes = new QHBoxLayout;
    BtnMdSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnMdSalvar->setObjectName(QStringLiteral("BtnMdSalvar"));
    BtnMdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnMdSair->setObjectName(QStringLiteral("BtnMdSair"));
    botoes->addStretch(1);
    botoes->addWidget(BtnMdSalvar);
    botoes->addWidget(BtnMdSair);
    raiz->addLayout(botoes);
    resize(560, 300);

    // activated fires on the user's choice only, so filling the lists or resetting their index
    // from code does not run the handlers.
    connect(CbxCredDev, &QComboBox::activated, this, zv::guardado(this, [this] { CbxCredDevChange(); }));
    connect(cbxCartao, &QComboBox::activated, this, zv::guardado(this, [this] { cbxCartaoChange(); }));
    // A name typed over the chosen person or card forgets the choice until one of the list is chosen.
    desfazEscolhaAoDigitar(CbxCredDev, [this] { EdtCdCredDeb->clear(); });
    desfazEscolhaAoDigitar(cbxCartao, [this] { edtCodCartao->clear(); });
    connect(BtnMdSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdSalvarClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAlteraDevedorCredor::preencheDevedores(const QList<zv::receber::ItemPessoa>& pessoas)
{
    // An entry reads "MARIA | 57"; CbxCredDevChange() takes the code from after the bar, so the
    // separator must match there.
    CbxCredDev->clear();
    for (const auto& p : pessoas)
        CbxCredDev->addItem(p.nome + QStringLiteral(" | ") + QString::number(p.codigo));
    // Qt selects the first entry added to an empty list; -1 undoes that, so no one appears chosen
    // at the start.
    CbxCredDev->setCurrentIndex(-1);
}

void TFrmAlteraDevedorCredor::preencheCartoes(const QList<zv::receber::ItemPessoa>& cartoes)
{
    cbxCartao->clear();
    for (const auto& p : cartoes)
        cbxCartao->addItem(p.nome + QStringLiteral(" | ") + QString::number(p.codigo));
    cbxCartao->setCurrentIndex(-1);
}

void TFrmAlteraDevedorCredor::desabilitaCartao()
{
    // Saving looks at edtCodCartao alone, so the card step is skipped as long as no code was put
    // there before.
    cbxCartao->setEnabled(false);
    cbxCartao->setStyleSheet(QStringLiteral("background: #FFFFE1"));
}

// Builds the caption from the kind of person behind the code. Letter F counts only for payables
// (types P and Q) and C only for receivables, while the letters of the table hold for both. For
// example, "I" gives "Alterar para este FILIAL".
QString TFrmAlteraDevedorCredor::legenda(int codigo) const
{
    const QString ser = serPessoa(conexao(), codigo);
    const bool pagar = lblTipo->text() == QLatin1String("P") || lblTipo->text() == QLatin1String("Q");
    static const std::pair<const char*, const char*> nomes[] = {{"U", "FUNCIONARIO"}, {"T", "CARTÃO"}, {"P", "TRANSPORTADOR"},
                                                               {"I", "FILIAL"},      {"D", "CREDOR DIVERSOS"}};
    QString palavra;
    if (ser == QLatin1String("F") && pagar)
        palavra = QStringLiteral("FORNECEDOR e ou FABRICANTE");
    else if (ser == QLatin1String("C") && !pagar)
        palavra = QStringLiteral("CLIENTE");
    // F and C are not in the table, so this loop cannot replace a word chosen above. These letters
    // are the person's kind: "P" here is unrelated to the document type P.
    for (const auto& [letra, nome] : nomes)
        if (ser == QLatin1String(letra))
            palavra = QString::fromUtf8(nome);
    // An empty result tells the change handlers to leave the present caption alone.
    if (pagar && palavra.isEmpty())
        return {};
    return QStringLiteral("Alterar para este ") + palavra;
}

void TFrmAlteraDevedorCredor::CbxCredDevChange()
{
    EdtCdCredDeb->setText(PegaCampo(CbxCredDev->currentText(), QStringLiteral("|"), 2));
    // With no code there is no person to look up, and the caption stays as it was.
    if (EdtCdCredDeb->text().trimmed().isEmpty())
        return;
    const QString t = legenda(EdtCdCredDeb->text().toInt());
    if (!t.isEmpty())
        Label1->setText(t);
}

void TFrmAlteraDevedorCredor::cbxCartaoChange()
{
    edtCodCartao->setText(PegaCampo(cbxCartao->currentText(), QStringLiteral("|"), 2));
    if (edtCodCartao->text().trimmed().isEmpty())
        return;
    const QString t = legenda(edtCodCartao->text().toInt());
    if (!t.isEmpty())
        Label6->setText(t);
}

void TFrmAlteraDevedorCredor::BtnMdSalvarClick()
{
    // An empty code differs from a filled Edit2 and passes, which is what lets a receivable change
    // its card alone.
    if (EdtCdCredDeb->text().trimmed() == Edit2->text().trimmed()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Você manteve o mesmo credor ou devedor!"));
        return;
    }
    const QSqlDatabase db = conexao();
    DocumentoAlteracao d;
    // The document is located under its present person, so Edit2 must still hold the code it had
    // when loaded.
    d.chave = {LblLancamento->text(), Edit2->text().toInt(), LblStatus->text()};
    d.lanctoVinculado = LblLancamento_1->text();
    d.valor = vlDocumento;
    d.emissao = dtEmissao;
    d.versao = versao;
    d.documento = documento;
    const QString tipo = lblTipo->text();
    // An empty box gives 0 here, so both branches test the text before they use the number.
    const int novo = EdtCdCredDeb->text().trimmed().toInt();
    if (tipo == QLatin1String("P") || tipo == QLatin1String("Q")) {
        // No one chosen (nothing, or a name that is not one of the list): the document keeps its creditor.
        if (EdtCdCredDeb->text().trimmed().isEmpty()) {
            zv::mensagens().informa(QStringLiteral("Selecione um credor da lista!"));
            CbxCredDev->setFocus();
            return;
        }
        try {
            // For type Q the person fields hold cards: Edit2 goes in as the present card and the
            // chosen code as the new one.
            const bool feito = tipo == QLatin1String("P") ? alteraCredor(db, d, novo, &versao)
                                                          : alteraCartaoPagar(db, d, Edit2->text().toInt(), novo, &versao);
            // False means the document was not found; the dialog stays open and the new values are
            // not set.
            if (!feito) {
                zv::mensagens().avisa(mensagemDocumentoNaoEncontrado());
                return;
            }
            zv::mensagens().informa(QStringLiteral("Alteração OK!"));
            novoCodigo = EdtCdCredDeb->text();
            novoTexto = CbxCredDev->currentText();
            accept();
        } catch (const TDAOLancto::CopiaDesatualizada& e) {
            zv::mensagens().avisa(e.mensagem());
        } catch (const std::exception&) {
            zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
        }
        // Payables end here whatever the outcome; the separate card fields are read for
        // receivables only.
        return;
    }
    // Remembers that the debtor change is already done. If the card step then fails, the dialog
    // still closes as accepted, so the caller learns of it: debtor 12 changed to 57 and a failed
    // card leave novoCodigo at "57".
    bool alterado = false;
    if (!EdtCdCredDeb->text().trimmed().isEmpty()) {
        try {
            if (!alteraDevedor(db, d, novo, &versao)) {
                zv::mensagens().avisa(mensagemDocumentoNaoEncontrado());
                return;
            }
            zv::mensagens().informa(QStringLiteral("Alteração do Devedor/Credor OK!"));
            novoCodigo = EdtCdCredDeb->text();
            novoTexto = CbxCredDev->currentText();
            alterado = true;
            // The card change that may follow claims the document where it went, with its new stamp.
            d.chave.cdPessoa = novo;
            d.versao = versao;
        } catch (const TDAOLancto::CopiaDesatualizada& e) {
            zv::mensagens().avisa(e.mensagem());
            // A failed debtor change also stops the card change, which would otherwise run with
            // the old key and stamp.
            return;
        } catch (const std::exception& e) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                                   QStringLiteral("Não foi possivel salvar os dados da alteração do devedor/credor! \r\nMotivo:") +
                                       QString::fromUtf8(e.what()),
                                   QStringLiteral("Erro"));
            return;
        }
    }
    const QString cartao = edtCodCartao->text().trimmed();
    // Runs only for a chosen card that differs from the present one; choosing the same card again
    // changes nothing.
    if (!cartao.isEmpty() && cartao != edtCodCartaoAtual->text().trimmed()) {
        try {
            if (!alteraCartaoReceber(db, d, edtCodCartaoAtual->text().toInt(), cartao.toInt(), &versao)) {
                zv::mensagens().avisa(mensagemDocumentoNaoEncontrado());
                if (alterado)
                    accept();
                return;
            }
            zv::mensagens().informa(QStringLiteral("Alteração do Cartão OK!"));
            // Replaces the debtor's values: when both changes succeed, the caller receives the
            // card's code and text.
            novoCodigo = cartao;
            novoTexto = cbxCartao->currentText();
            alterado = true;
        } catch (const TDAOLancto::CopiaDesatualizada& e) {
            zv::mensagens().avisa(e.mensagem());
            if (alterado)
                accept();
            return;
        } catch (const std::exception&) {
            zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados da alteração do cartão!"));
            if (alterado)
                accept();
            return;
        }
    }
    // With neither box giving a change, the dialog simply stays open.
    if (alterado)
        accept();
}

#include "moc_AlteraCredorDevedor.cpp"
