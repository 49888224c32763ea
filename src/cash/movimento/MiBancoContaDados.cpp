// The data page of the bank movement screen: entry, change and deletion of typed movements.
#include "cash/movimento/CombosBanco.h"
#include "cash/movimento/MiBancoConta.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <optional>

using namespace zv::caixa;

namespace {

// Asked at two points: BtnMdNovoClick asks whether the page keeps its bank for the new entry, and
// Salva asks after an insert whether to go on entering.
const QString PerguntaContinuar = QStringLiteral("Deseja continuar a incluir com este banco?");

} // namespace

// Builds the page in three passes: boxes, grid, then tab order and handlers. The boxes take the
// tab sheet as parent, so Qt deletes them together with it.
void TFrmMiBancoConta::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    CBBanco = new QComboBox(d);
    CBBanco->setObjectName(QStringLiteral("CBBanco"));
    CBBanco->setToolTip(QStringLiteral("Nome do banco ao qual vc. deseja fazer um lançamento"));
    CBNconta = new QComboBox(d);
    CBNconta->setObjectName(QStringLiteral("CBNconta"));
    CBNconta->setToolTip(QStringLiteral("N° da agencia a qual vc. vai fazer o lançamento"));
    DTData = CampoDataTela(d, "DTData");
    DTData->setToolTip(QStringLiteral("Data deste lançamento"));
    EdtDocumento = new QLineEdit(d);
    EdtDocumento->setObjectName(QStringLiteral("EdtDocumento"));
    EdtDocumento->setToolTip(QStringLiteral("n° do documento"));
    // The document is limited by column dsCheque of MovConta, although the box and its label speak
    // of a document.
    limitaAColuna(EdtDocumento, QStringLiteral("MovConta"), QStringLiteral("dsCheque"));
    EdtHistorico = new QLineEdit(d);
    EdtHistorico->setObjectName(QStringLiteral("EdtHistorico"));
    EdtHistorico->setToolTip(QStringLiteral("Histórico do lançamento"));
    limitaAColuna(EdtHistorico, QStringLiteral("MovConta"), QStringLiteral("dsHistorico"));
    EdtValor = new QLineEdit(QStringLiteral("0,00"), d);
    EdtValor->setObjectName(QStringLiteral("EdtValor"));
    EdtValor->setToolTip(QStringLiteral("Valor do lançamento"));
    EdtValor->setAlignment(Qt::AlignRight);
    ligaNumeroAColuna(EdtValor, TipoNumero::Valor, QStringLiteral("MovConta"), QStringLiteral("vlValor"));
    // The filter is what makes eventFilter see the focus leaving this box, and so what leads to
    // EdtValorExit.
    EdtValor->installEventFilter(this);
    RGCredDeb = new TGrupoOpcoes(QStringLiteral("RGCredDeb"), QStringLiteral("Tipo"),
                                 {QStringLiteral("Crédito"), QStringLiteral("Débito"), QStringLiteral("Transferência")}, d);
    RGCredDeb->setToolTip(QStringLiteral("Tipo de lançamento"));
    // The initial type is set before the handlers are connected further down, so it cannot start
    // RGCredDebClick, which uses CBBanco2 and CBNconta2 while those pointers are still unset.
    RGCredDeb->setItemIndex(tlCredito);
    CBBanco2 = new QComboBox(d);
    CBBanco2->setObjectName(QStringLiteral("CBBanco2"));
    CBBanco2->setToolTip(QStringLiteral("Banco que vai receber a transferência. (Somente em caso de transferência entre contas da empresa)"));
    CBNconta2 = new QComboBox(d);
    CBNconta2->setObjectName(QStringLiteral("CBNconta2"));
    CBNconta2->setToolTip(QStringLiteral("Conta de destino da transferência"));
    for (QComboBox* c : {CBBanco, CBNconta, CBBanco2, CBNconta2})
        c->setMinimumWidth(260);
    // The origin account is required too: a movement without an account reaches no balance.
    for (QWidget* w : std::initializer_list<QWidget*>{CBBanco, CBNconta, EdtDocumento, EdtHistorico})
        MarcaObrigatorio(w);

    auto* g = new QGridLayout(d);
    g->addWidget(RotuloCampo(d, "LblBanco", QStringLiteral("Banco Origem"), CBBanco), 0, 0);
    g->addWidget(CBBanco, 1, 0);
    g->addWidget(RotuloCampo(d, "LblNconta", QStringLiteral("Nº da Conta"), CBNconta), 0, 1);
    g->addWidget(CBNconta, 1, 1);
    g->addWidget(RotuloCampo(d, "LblData", QStringLiteral("Data"), DTData), 2, 0);
    g->addWidget(DTData, 3, 0, Qt::AlignLeft);
    g->addWidget(RotuloCampo(d, "LblDocumento", QStringLiteral("Documento"), EdtDocumento), 2, 1);
    g->addWidget(EdtDocumento, 3, 1);
    g->addWidget(RotuloCampo(d, "LblHistorico", QStringLiteral("Histórico"), EdtHistorico), 4, 0);
    g->addWidget(EdtHistorico, 5, 0, 1, 3);
    g->addWidget(RotuloCampo(d, "LblValor", QStringLiteral("Valor R$"), EdtValor), 6, 0);
    g->addWidget(EdtValor, 7, 0, Qt::AlignLeft);
    g->addWidget(RGCredDeb, 6, 1, 2, 1);
    LblBanco2 = RotuloCampo(d, "LblBanco2", QStringLiteral("Banco Destino"), CBBanco2);
    LblNconta2 = RotuloCampo(d, "LblNconta2", QStringLiteral("Nº da Conta Destino"), CBNconta2);
    g->addWidget(LblBanco2, 8, 0);
    g->addWidget(CBBanco2, 9, 0);
    g->addWidget(LblNconta2, 8, 1);
    g->addWidget(CBNconta2, 9, 1);
    // Row 10 and column 2 take the spare room, which keeps the boxes together at the top left. The
    // history spans three columns and therefore widens with the page.
    g->setRowStretch(10, 1);
    g->setColumnStretch(2, 1);

    setTabOrder(CBBanco, CBNconta);
    setTabOrder(CBNconta, DTData);
    setTabOrder(DTData, EdtDocumento);
    setTabOrder(EdtDocumento, EdtHistorico);
    setTabOrder(EdtHistorico, EdtValor);
    setTabOrder(EdtValor, RGCredDeb);
    setTabOrder(RGCredDeb, CBBanco2);
    setTabOrder(CBBanco2, CBNconta2);

    // The combo boxes are connected through activated, which Qt emits for a choice by the user and
    // not for setCurrentIndex. Code that changes a bank must therefore refill its account box
    // itself, as CarregaCampos does.
    connect(RGCredDeb, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RGCredDebClick(); }));
    connect(CBBanco, &QComboBox::activated, this, zv::guardado(this, [this] { CBBancoClick(); }));
    connect(CBNconta, &QComboBox::activated, this, zv::guardado(this, [this] { CBNcontaChange(); }));
    connect(CBBanco2, &QComboBox::activated, this, zv::guardado(this, [this] { CBBanco2Click(); }));
    connect(CBNconta2, &QComboBox::activated, this, zv::guardado(this, [this] { CBNconta2Change(); }));
}

// The event is handed on to the base class after the value is rewritten, so the box still handles
// its own loss of focus. The work runs inside zv::protege because an exception must not escape
// from a Qt event handler.
bool TFrmMiBancoConta::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtValor && e->type() == QEvent::FocusOut)
        zv::protege(this, [this] { EdtValorExit(); });
    return TFrmMdCadastro::eventFilter(alvo, e);
}

// Leaving the value rewrites it with two decimals (a text that is no number never gets here: the
// box refuses it and keeps the focus).
void TFrmMiBancoConta::EdtValorExit()
{
    if (EdtValor->isReadOnly() || !ConfereValorCampo(EdtValor))
        return;
    mostraValor(EdtValor, valorDoCampo(EdtValor));
}

const LinhaExtrato* TFrmMiBancoConta::linhaDaPagina() const { return m_modelo->linha(linhaAtual()); }

// Copies the list's current row to the data page (`AtualizaCampos`).
void TFrmMiBancoConta::CarregaCampos()
{
    const LinhaExtrato* l = linhaDaPagina();
    // Without a current row the number becomes 0, which BtnMdAlterarClick and Exclui test before
    // they use m_carregado, since that copy keeps its former content here. The base LimpaCampos is
    // called by name, so m_manterBanco has no say.
    if (!l) {
        CodigoLancamento = 0;
        m_linhaCheque = false;
        TFrmMdCadastro::LimpaCampos();
        return;
    }
    CodigoLancamento = l->numero;
    m_linhaCheque = l->cheque;
    // A listed row is shown as a credit when its type is "C" and as a debit otherwise. The
    // transfer option is never chosen here, so the destination boxes are emptied below.
    RGCredDeb->setItemIndex(l->tipo == QLatin1String("C") ? tlCredito : tlDebito);
    {
        const QSignalBlocker b1(CBBanco), b2(CBNconta), b3(CBBanco2), b4(CBNconta2);
        // The bank and account come from the list page's boxes, not from the row. The order
        // matters: the bank is chosen first, then its accounts are filled in, and then one of them
        // can be selected.
        escolheCodigo(CBBanco, codigoItem(CBnmBanco));
        preencheItens(CBNconta, contasAtivas(db(), codigoBanco(CBBanco)));
        escolheCodigo(CBNconta, codigoItem(CbConta));
        CBBanco2->setCurrentIndex(-1);
        CBNconta2->clear();
    }
    EdtDocumento->setText(l->documento);
    DTData->setDate(l->data);
    EdtHistorico->setText(l->historico);
    mostraValor(EdtValor, l->valor);
    // The copy a change compares with: the statement's row on its account, and the page as shown.
    DadosLancamento lido;
    // The account is taken from the list page's CbConta rather than from CBNconta, so this copy
    // does not depend on whether the account was found among those just filled in.
    lido.origem = {codigoBanco(CBBanco), nomeItem(CBBanco), codigoItem(CbConta)};
    lido.tipo = l->tipo == QLatin1String("C") ? tlCredito : tlDebito;
    lido.data = l->data;
    lido.documento = l->documento;
    lido.historico = l->historico;
    lido.valor = l->valor;
    // Must come after all the boxes are filled, because dadosDaPagina reads them. The two copies
    // can differ: a stored history of " ABC " stays so in lido, while the page copy holds "ABC",
    // trimmed just as Salva will trim it.
    m_carregado = {l->numero, lido, dadosDaPagina()};
}

void TFrmMiBancoConta::LimpaCampos()
{
    // A new entry with the same bank keeps the page as it is; the new entry's defaults follow.
    if (m_manterBanco)
        return;
    TFrmMdCadastro::LimpaCampos();
    CBNconta->clear();
    CBNconta2->clear();
}

// The destination boxes are set after the base call, so the transfer condition has the last word
// on them even when the rest of the page is enabled.
void TFrmMiBancoConta::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    const bool destino = habilita && RGCredDeb->ItemIndex() == tlTransferencia;
    for (QWidget* w : std::initializer_list<QWidget*>{LblBanco2, CBBanco2, LblNconta2, CBNconta2})
        w->setEnabled(destino);
}

// --- Choices on the data page ---

void TFrmMiBancoConta::RGCredDebClick()
{
    const bool transferencia = RGCredDeb->ItemIndex() == tlTransferencia;
    for (QWidget* w : std::initializer_list<QWidget*>{LblBanco2, CBBanco2, LblNconta2, CBNconta2})
        w->setEnabled(transferencia && editando());
    if (!transferencia) {
        CBBanco2->setCurrentIndex(-1);
        CBNconta2->clear();
    }
    EdtHistorico->clear();
}

void TFrmMiBancoConta::CBBancoClick()
{
    if (Status == Novo)
        CBNconta->clear();
    preencheItens(CBNconta, contasAtivas(db(), codigoBanco(CBBanco)));
}

void TFrmMiBancoConta::CBNcontaChange()
{
    // In a transfer, a new origin account empties the history, including a text filled in for the
    // destination. Choosing a destination account writes it again.
    if (RGCredDeb->ItemIndex() == tlTransferencia)
        EdtHistorico->clear();
}

void TFrmMiBancoConta::CBBanco2Click() { preencheItens(CBNconta2, contasAtivas(db(), codigoBanco(CBBanco2))); }

void TFrmMiBancoConta::CBNconta2Change()
{
    if (CBNconta2->currentIndex() < 0)
        return;
    EdtHistorico->setText(historicoTransferenciaEmitida({codigoBanco(CBBanco2), nomeItem(CBBanco2), codigoItem(CBNconta2)}));
}

// --- Buttons ---

void TFrmMiBancoConta::BtnMdNovoClick()
{
    // Asked before the page is cleared: the bank shown may stay for the new entry.
    m_manterBanco = false;
    // The question appears only if the permission check gives "S" and the page has a bank chosen.
    // The answer holds just for the base call below, during which LimpaCampos reads it.
    if (VerificaPermissao(QStringLiteral("27"), QStringLiteral("N"), false) == QLatin1String("S") && CBBanco->currentIndex() >= 0)
        m_manterBanco = zv::mensagens().pergunta(PerguntaContinuar);
    TFrmMdCadastro::BtnMdNovoClick();
    m_manterBanco = false;
}

// Sets each default itself, because LimpaCampos leaves the page untouched when the bank is kept.
// The number goes back to 0 so that the new entry is not taken for the row shown before.
void TFrmMiBancoConta::NovoRegistro()
{
    CodigoLancamento = 0;
    m_linhaCheque = false;
    EdtValor->setText(QStringLiteral("0,00"));
    DTData->setDate(zv::db::Relogio::agoraEstacao().date());
    EdtDocumento->clear();
    EdtHistorico->clear();
    HabilitaCampos(true);
}

void TFrmMiBancoConta::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    // The base call decides whether editing begins, so the tests of the row come after it. A row
    // that may not be changed here is given up through BtnMdCancelarClick, which also loads the
    // page again.
    if (Status != Alterar)
        return;
    if (CodigoLancamento <= 0) {
        zv::mensagens().avisa(QStringLiteral("Escolha na lista o lançamento que deseja alterar."));
        BtnMdCancelarClick();
        return;
    }
    if (m_linhaCheque) {
        zv::mensagens().avisa(QStringLiteral("Este lançamento é um cheque compensado: altere-o no cadastro de cheques."));
        BtnMdCancelarClick();
        return;
    }
    // The focus goes to the option now chosen, found by its object name: with the group named
    // "RGCredDeb" and index 1, the name sought is "RGCredDebItem1". The group itself takes the
    // focus if there is no such button.
    if (QAbstractButton* b = RGCredDeb->findChild<QAbstractButton*>(RGCredDeb->objectName() + QStringLiteral("Item")
                                                                   + QString::number(RGCredDeb->ItemIndex())))
        b->setFocus();
    else
        RGCredDeb->setFocus();
}

// Reads the page in one way for CarregaCampos, ValidaCampos and Salva, so the copy kept at loading
// and the data saved are trimmed and converted alike. The destination keeps its default content
// unless the type is a transfer.
DadosLancamento TFrmMiBancoConta::dadosDaPagina() const
{
    DadosLancamento d;
    d.origem = {codigoBanco(CBBanco), nomeItem(CBBanco), codigoItem(CBNconta)};
    d.tipo = RGCredDeb->ItemIndex();
    if (d.tipo == tlTransferencia)
        d.destino = {codigoBanco(CBBanco2), nomeItem(CBBanco2), codigoItem(CBNconta2)};
    d.data = DTData->date();
    d.documento = EdtDocumento->text().trimmed();
    d.historico = EdtHistorico->text().trimmed();
    d.valor = valorDoCampo(EdtValor);
    return d;
}

bool TFrmMiBancoConta::ValidaCampos()
{
    if (!TFrmMdCadastro::ValidaCampos())
        return false;
    // The value must be readable before dadosDaPagina converts it for the rules of
    // recusaLancamento.
    if (!ConfereValorCampo(EdtValor))
        return false;
    const QString recusa = recusaLancamento(dadosDaPagina(), Status == Novo);
    if (recusa.isEmpty())
        return true;
    zv::mensagens().avisa(recusa);
    // The box to focus is picked by words in the refusal text, in lower case as written here, so
    // rewording those messages can change where the focus goes. "valor" is tested first and wins
    // when both words occur. For the destination, the bank comes before the account.
    if (recusa.contains(QStringLiteral("valor")))
        EdtValor->setFocus();
    else if (RGCredDeb->ItemIndex() == tlTransferencia && recusa.contains(QStringLiteral("destino")))
        (CBBanco2->currentIndex() < 0 ? CBBanco2 : CBNconta2)->setFocus();
    return false;
}

QVariant TFrmMiBancoConta::Salva()
{
    const DadosLancamento d = dadosDaPagina();
    if (Status == Alterar) {
        // m_carregado identifies the movement and says what was read, while d holds what the page
        // says now.
        alteraLancamento(db(), m_carregado, d);
        zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
        return CodigoLancamento;
    }
    const QList<qint64> numeros = incluiLancamento(db(), d);
    // An insert can give several numbers and the last is the one BtnMdSalvarClick looks for. The
    // list must not be empty, as constLast needs an element.
    CodigoLancamento = numeros.constLast();
    zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
    if (!zv::mensagens().pergunta(PerguntaContinuar))
        return CodigoLancamento;
    // Another entry on the same bank: the page stays as it is, with the value to type again.
    AtualizaMovimento();
    EdtValor->setText(QStringLiteral("0,00"));
    CBNconta->setFocus();
    // An empty value instead of a number goes with staying on the page for the next entry.
    return {};
}

void TFrmMiBancoConta::BtnMdSalvarClick()
{
    TFrmMdCadastro::BtnMdSalvarClick();
    if (Status == Padrao) {
        AtualizaMovimento();
        // The reload may have moved the saved movement, so it is searched for by number. Cheque
        // rows are passed over, so one with an equal number is not mistaken for it. If the filter
        // hides the movement, the current row stays and CarregaCampos loads that one.
        for (int i = 0; i < m_modelo->rowCount(); ++i)
            if (const LinhaExtrato* l = m_modelo->linha(i); l && !l->cheque && l->numero == CodigoLancamento) {
                moveParaLinha(i);
                break;
            }
        CarregaCampos();
    }
}

bool TFrmMiBancoConta::Exclui()
{
    if (CodigoLancamento <= 0 || !linhaDaPagina())
        return false;
    if (m_linhaCheque) {
        zv::mensagens().avisa(QStringLiteral("Este lançamento é um cheque compensado: exclua-o no cadastro de cheques."));
        return false;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão deste lançamento?")))
        return false;
    try {
        // The value on the page is passed along with the copy read from the list.
        excluiLancamento(db(), m_carregado, valorDoCampo(EdtValor));
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted or changed by another station since the statement was read: said so, and read again.
        zv::mensagens().avisa(e.mensagem());
        // Counts as a deletion so that BtnMdExcluirClick reads the list again. Other exceptions
        // leave the flag false, and the list is then not reloaded there.
        m_excluido = true;
        return true;
    }
    zv::mensagens().informa(QStringLiteral("Lançamento excluído com sucesso!"));
    m_excluido = true;
    return true;
}

void TFrmMiBancoConta::BtnMdExcluirClick()
{
    // Noted before the deletion and the reload. If row 4 is deleted from rows 0 to 9, the former
    // row 5 is now row 4 and becomes the current one.
    const int linha = linhaAtual();
    m_excluido = false;
    TFrmMdCadastro::BtnMdExcluirClick();
    // The deleted row's place goes to the row after it.
    if (m_excluido) {
        m_excluido = false;
        AtualizaMovimento();
        moveParaLinha(linha);
        CarregaCampos();
    }
}

void TFrmMiBancoConta::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    // Loading the row again discards what was typed and restores CodigoLancamento and
    // m_linhaCheque, which NovoRegistro had reset.
    CarregaCampos();
    HabilitaCampos(false);
}

void TFrmMiBancoConta::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    // A failed deletion leaves the page as it is. A failed insert or change gives up what was
    // typed, and the change also reloads the list. Status is tested before BtnMdCancelarClick is
    // called.
    if (exclusao) {
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este lançamento!"));
    } else if (Status == Novo) {
        zv::mensagens().avisa(QStringLiteral("Inclusão cancelada"));
        BtnMdCancelarClick();
    } else {
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados!"));
        BtnMdCancelarClick();
        AtualizaMovimento();
    }
}
