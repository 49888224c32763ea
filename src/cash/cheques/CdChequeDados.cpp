// The data page of the cheque registry: its fields and look-ups, New, Change, Save, Delete and
// the clearing of cheques.
#include "cash/cheques/CdCheque.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "sales/pagamento/cheque/GradeCheque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTabWidget>

namespace L = zv::caixa::cheques;
using zv::vendas::DataDeposito;
using zv::vendas::TGravacaoCheque;

namespace {

// Position i here, button i of RgSituacao and value i of the enum below stand for the same
// situation, so the three orders must change together. A listed cheque with dsStatus "D" matches
// position 2 and selects "Devolvido"; on a save, button 4 ("Trocados no Banco") goes back as "T".
const char* const LetrasSituacao[] = {"A", "P", "D", "C", "T"};
enum { SitAberto = 0, SitCompensado, SitDevolvido, SitCancelado, SitTrocado };

// An invalid date gives an empty text, which blanks a masked box. The format is the one
// dataMascara reads, so a date shown and read back is the same date.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A masked date box: its date, invalid when it is empty or incomplete.
QDate dataMascara(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }
// Tells an empty box from an incomplete one, which dataMascara alone cannot: both give an invalid
// date. An untouched masked box still returns the slashes of its mask ("//"), so they are removed
// before the test; "12/0/" leaves "120" and counts as filled.
bool mascaraVazia(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

// Column values are compared with one-letter codes and shown in boxes, so null becomes empty text
// and surrounding blanks go; "N " would otherwise not equal "N".
QString textoAparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

} // namespace

// Hands out a reference to one function-local static, so assigning through it replaces the input
// box for every later BtnLocalizarClick, in any instance of the form.
TFrmCdCheque::PedeTexto& TFrmCdCheque::pedeTexto()
{
    static PedeTexto f = zv::pedeTextoNaTela;
    return f;
}

// Read from the session at the moment of the call, not kept in the form. A user code that is not a
// number becomes 0.
zv::vendas::TAutorCheque TFrmCdCheque::autor()
{
    return {EstadoLogin().cdUsuario.toInt(), EstadoLogin().nmUsuario};
}

// Builds the page in order: fields, column limits, grid, tab order, then the connections and exit
// actions. The combo boxes stay empty until preencheListas fills them, and TBSheetMdCadastroDados
// and PopupMenu1 must already exist. Two mechanisms keep a code box and its name box in step:
// choosing a name writes the code through currentIndexChanged, and leaving the code box looks up
// the name through aoSair.
void TFrmCdCheque::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    // A length of 0 sets no limit here: it is left to the mask or to the calls that tie the box to
    // a database column. The width is counted in characters and is a maximum, so a short code does
    // not stretch with the grid.
    const auto campo = [d](const char* nome, int tamanho, int largura) {
        auto* e = new QLineEdit(d);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        e->setMaximumWidth(LarguraCaracteres(e, largura));
        return e;
    };
    // The mask itself fixes the ten positions, so no length is passed. It does not stop a
    // half-typed or impossible date; saidaData and ValidaCampos look for those.
    const auto mascara = [&](const char* nome) {
        QLineEdit* e = campo(nome, 0, 12);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        return e;
    };
    const auto lista = [d](const char* nome, int largura) {
        auto* c = new QComboBox(d);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumWidth(LarguraCaracteres(c, largura));
        return c;
    };

    RgLancamento = new TGrupoOpcoes(QStringLiteral("RgLancamento"), QStringLiteral("O cheque foi"),
                                    {QStringLiteral("Recebido"), QStringLiteral("Emitido")}, d);
    EdtCodCli = campo("EdtCodCli", 0, 8);
    limitaCodigoAColuna(EdtCodCli, QStringLiteral("Cheque"), QStringLiteral("cdPessoa"));
    CbxNome = lista("CbxNome", 40);
    BtnLocalizar = BotaoTela(d, "BtnLocalizar", QStringLiteral("&Localizar"));
    Edit1 = campo("Edit1", 40, 40);
    // Lifts the maximum width that campo has just set, so the reader line can fill the eight
    // columns it spans.
    Edit1->setMaximumWidth(QWIDGETSIZE_MAX);
    CbnBanco = campo("CbnBanco", 0, 6);
    limitaCodigoAColuna(CbnBanco, QStringLiteral("Cheque"), QStringLiteral("cdBanco"));
    CbxBanco = lista("CbxBanco", 30);
    EdtComp = campo("EdtComp", 0, 5);
    EdtAgencia = campo("EdtAgencia", 0, 10);
    EdtConta = campo("EdtConta", 0, 17);
    CBConta = lista("CBConta", 14);
    // Editable because an issued cheque may carry an account that is not in the bank's list:
    // CarregaCampos and saidaLeitora then put it in as plain text.
    CBConta->setEditable(true);
    EdtCheque = campo("EdtCheque", 0, 12);
    EdtValor = campo("EdtValor", 0, 12);
    EdtValor->setAlignment(Qt::AlignRight);
    DTCadastro = CampoDataTela(d, "DTCadastro");
    DtDeposito = CampoDataTela(d, "DtDeposito");
    MKDDTdeposito = mascara("MKDDTdeposito");
    MskProrrogacao = mascara("MskProrrogacao");
    MKDDtCompessao = mascara("MKDDtCompessao");
    EdtTitular = campo("EdtTitular", 0, 36);
    // Twenty characters leave room for a punctuated CNPJ, which takes 18; the digits alone are 14.
    EdtCPFCNPJ = campo("EdtCPFCNPJ", 20, 20);
    EdtCdVendedor = campo("EdtCdVendedor", 0, 8);
    limitaCodigoAColuna(EdtCdVendedor, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"));
    EdtVendedor = lista("EdtVendedor", 30);
    EdtTel = campo("EdtTel", 0, 20);
    Edtnota = campo("Edtnota", 0, 40);
    Edtnota->setMaximumWidth(QWIDGETSIZE_MAX);
    MEMO = new QPlainTextEdit(d);
    MEMO->setObjectName(QStringLiteral("MEMO"));
    MEMO->setMaximumHeight(70);
    // Lets eventFilter see the focus enter and leave the observations, where Enter has to start a
    // new line. MEMO has no exit action, so aoSair does not install the filter for it.
    MEMO->installEventFilter(this);
    RgSituacao = new TGrupoOpcoes(QStringLiteral("RgSituacao"), QStringLiteral("Situação"),
                                  {QStringLiteral("A compensar"), QStringLiteral("Compensado"), QStringLiteral("Devolvido"),
                                   QStringLiteral("Cancelado"), QStringLiteral("Trocados no Banco")},
                                  d, Qt::Horizontal, 3);
    CbCdTrocado = campo("CbCdTrocado", 0, 6);
    limitaCodigoAColuna(CbCdTrocado, QStringLiteral("Cheque"), QStringLiteral("cdTroca"));
    CbTrocado = lista("CbTrocado", 26);
    // The positions are read by number: 0 is "N", 1 is "P" and 2 an empty text, in CarregaCampos
    // as well as in dadosDaTela.
    RGSitDev = new TGrupoOpcoes(QStringLiteral("RGSitDev"), QStringLiteral("Situação do cheque devolvido"),
                                {QStringLiteral("Devolvido não pago"), QStringLiteral("Devolvido pago"), QStringLiteral("Nenhum")},
                                d);
    MkDTDevolucao = mascara("MkDTDevolucao");
    MkDTPagto = mascara("MkDTPagto");
    EdtValorPgto = campo("EdtValorPgto", 0, 12);
    EdtValorPgto->setAlignment(Qt::AlignRight);
    CkBCobranca = new QCheckBox(QStringLiteral("Cobrança"), d);
    CkBCobranca->setObjectName(QStringLiteral("CkBCobranca"));
    EdtCodAline = campo("EdtCodAline", 0, 6);
    limitaCodigoAColuna(EdtCodAline, QStringLiteral("Cheque"), QStringLiteral("cdAline"));
    EdtDescAline = campo("EdtDescAline", 0, 22);
    LblCadastro = RotuloCampo(d, "LblCadastro", QString());
    // Carries the cheque's nrCodigo from CarregaCampos to dadosDaTela. It is read there with
    // toLongLong, so an empty box gives 0.
    Edtnrcodigo = campo("Edtnrcodigo", 10, 10);
    Edtnrcodigo->hide();
    fixaCampo(Edtnrcodigo);

    // The texts stored in the cheque's own columns (the CPF or CNPJ box takes its punctuation too,
    // which is stripped before the save checks its digits against the column).
    const QString cheque = QStringLiteral("Cheque");
    limitaAColuna(EdtComp, cheque, QStringLiteral("dsComp"));
    limitaAColuna(EdtAgencia, cheque, QStringLiteral("dsAgencia"));
    limitaAColuna(EdtConta, cheque, QStringLiteral("nrConta"));
    limitaAColuna(CBConta, cheque, QStringLiteral("nrConta"));
    limitaAColuna(EdtCheque, cheque, QStringLiteral("dsCheque"));
    limitaAColuna(EdtTitular, cheque, QStringLiteral("dsCorrentista"));
    limitaAColuna(EdtTel, cheque, QStringLiteral("dsTel"), 30);
    limitaAColuna(Edtnota, cheque, QStringLiteral("dsNota"));
    limitaAColuna(EdtDescAline, cheque, QStringLiteral("dsAline"));

    ligaNumeroAColuna(EdtValor, TipoNumero::Valor, cheque, QStringLiteral("vlCheque"));
    ligaNumeroAColuna(EdtValorPgto, TipoNumero::Valor, cheque, QStringLiteral("vlPgto"));
    // The bank, person, seller and return codes are read with toInt, which gives 0 for a text with
    // letters. EdtComp and EdtAgencia are kept as text, so leading zeros as in "006" survive.
    for (QLineEdit* e : {EdtComp, EdtAgencia, CbnBanco, CbCdTrocado, EdtCdVendedor, EdtCodCli, EdtCodAline})
        AplicaFiltro(e, Filtro::SoDigito);
    for (QWidget* w : {static_cast<QWidget*>(CbxNome), static_cast<QWidget*>(CbxBanco), static_cast<QWidget*>(EdtCheque),
                       static_cast<QWidget*>(EdtValor)})
        MarcaObrigatorio(w);

    // The variable l is the current grid row, and the l++ on the last widget of a row moves to the
    // next. Labels take one row and their fields the row below: the labels of person code and name
    // are in row 1, the boxes in row 2. A widget added to a row must go before the one that
    // carries the l++, or it lands a row too low.
    auto* g = new QGridLayout(d);
    int l = 0;
    g->addWidget(RgLancamento, l, 0, 1, 3);
    g->addWidget(LblCadastro, l++, 3, 1, 5);
    g->addWidget(RotuloCampo(d, "LblCodCli", QStringLiteral("Código"), EdtCodCli), l, 0);
    g->addWidget(RotuloCampo(d, "LblNome", QStringLiteral("Correntista \\ Portador"), CbxNome), l++, 1, 1, 4);
    g->addWidget(EdtCodCli, l, 0);
    g->addWidget(CbxNome, l, 1, 1, 4);
    g->addWidget(BtnLocalizar, l++, 5);
    g->addWidget(RotuloCampo(d, "LblLeitora", QStringLiteral("Passe a folha do cheque pela leitora e/ou press enter p/ continuar"),
                             Edit1), l++, 0, 1, 8);
    g->addWidget(Edit1, l++, 0, 1, 8);
    g->addWidget(RotuloCampo(d, "LblNBanco", QStringLiteral("Nº Banco"), CbnBanco), l, 0);
    g->addWidget(RotuloCampo(d, "LblBanco", QStringLiteral("Banco"), CbxBanco), l, 1, 1, 3);
    g->addWidget(RotuloCampo(d, "LblComp", QStringLiteral("Comp."), EdtComp), l, 4);
    g->addWidget(RotuloCampo(d, "LblAgencia", QStringLiteral("Agência"), EdtAgencia), l, 5);
    g->addWidget(RotuloCampo(d, "LblConta", QStringLiteral("Nº da conta"), EdtConta), l, 6);
    g->addWidget(RotuloCampo(d, "LblCheque", QStringLiteral("Nº do cheque"), EdtCheque), l, 7);
    g->addWidget(RotuloCampo(d, "LblValor", QStringLiteral("Valor R$"), EdtValor), l++, 8);
    g->addWidget(CbnBanco, l, 0);
    g->addWidget(CbxBanco, l, 1, 1, 3);
    g->addWidget(EdtComp, l, 4);
    g->addWidget(EdtAgencia, l, 5);
    // Both account boxes share one grid cell, since RgLancamentoClick shows one of them at a time;
    // the grid does not shift when the kind changes.
    auto* contas = new QHBoxLayout;
    contas->addWidget(EdtConta);
    contas->addWidget(CBConta);
    g->addLayout(contas, l, 6);
    g->addWidget(EdtCheque, l, 7);
    g->addWidget(EdtValor, l++, 8);
    g->addWidget(RotuloCampo(d, "LblCadastroData", QStringLiteral("Data cadastro"), DTCadastro), l, 0, 1, 2);
    g->addWidget(RotuloCampo(d, "LblBomPara", QStringLiteral("Data para depósito"), DtDeposito), l, 2, 1, 2);
    g->addWidget(RotuloCampo(d, "LblDeposito", QStringLiteral("Data do depósito"), MKDDTdeposito), l, 4, 1, 2);
    g->addWidget(RotuloCampo(d, "LblProrrogacao", QStringLiteral("Data Prorrog. / Troca"), MskProrrogacao), l, 6);
    g->addWidget(RotuloCampo(d, "LblCompensacao", QStringLiteral("Data compensação"), MKDDtCompessao), l++, 7, 1, 2);
    g->addWidget(DTCadastro, l, 0, 1, 2);
    g->addWidget(DtDeposito, l, 2, 1, 2);
    g->addWidget(MKDDTdeposito, l, 4, 1, 2);
    g->addWidget(MskProrrogacao, l, 6);
    g->addWidget(MKDDtCompessao, l++, 7, 1, 2);
    g->addWidget(RotuloCampo(d, "LblTitular", QStringLiteral("Titular do cheque"), EdtTitular), l, 0, 1, 4);
    g->addWidget(RotuloCampo(d, "LblCpfCnpj", QStringLiteral("CPF/CNPJ do titular"), EdtCPFCNPJ), l, 4, 1, 2);
    g->addWidget(RotuloCampo(d, "LblTel", QStringLiteral("Telefone"), EdtTel), l++, 6, 1, 3);
    g->addWidget(EdtTitular, l, 0, 1, 4);
    g->addWidget(EdtCPFCNPJ, l, 4, 1, 2);
    g->addWidget(EdtTel, l++, 6, 1, 3);
    g->addWidget(RotuloCampo(d, "LblCdVendedor", QStringLiteral("Código"), EdtCdVendedor), l, 0);
    g->addWidget(RotuloCampo(d, "LblVendedor", QStringLiteral("Vendedor"), EdtVendedor), l, 1, 1, 3);
    g->addWidget(RotuloCampo(d, "LblNota", QStringLiteral("Notas Fiscais / Pedido"), Edtnota), l++, 4, 1, 5);
    g->addWidget(EdtCdVendedor, l, 0);
    g->addWidget(EdtVendedor, l, 1, 1, 3);
    g->addWidget(Edtnota, l++, 4, 1, 5);
    g->addWidget(RotuloCampo(d, "LblMemo", QStringLiteral("Observações:"), MEMO), l++, 0, 1, 4);
    g->addWidget(MEMO, l++, 0, 1, 9);
    // Spans two rows, so the label and the box of the exchange bank stack beside it. RGSitDev does
    // the same further down with the fields of a returned cheque.
    g->addWidget(RgSituacao, l, 0, 2, 5);
    g->addWidget(RotuloCampo(d, "LblCdTrocado", QStringLiteral("Nº Banco"), CbCdTrocado), l, 5);
    g->addWidget(RotuloCampo(d, "LblTrocado", QStringLiteral("Trocado em:"), CbTrocado), l++, 6, 1, 3);
    g->addWidget(CbCdTrocado, l, 5);
    g->addWidget(CbTrocado, l++, 6, 1, 3);
    g->addWidget(RGSitDev, l, 0, 2, 3);
    g->addWidget(RotuloCampo(d, "LblDevolucao", QStringLiteral("Data Devolução"), MkDTDevolucao), l, 3);
    g->addWidget(RotuloCampo(d, "LblPagto", QStringLiteral("Data Pagamento"), MkDTPagto), l, 4, 1, 2);
    g->addWidget(RotuloCampo(d, "LblValorPgto", QStringLiteral("Valor Pago R$"), EdtValorPgto), l, 6);
    g->addWidget(RotuloCampo(d, "LblCodAline", QStringLiteral("Código"), EdtCodAline), l, 7);
    g->addWidget(RotuloCampo(d, "LblAline", QStringLiteral("Alinea"), EdtDescAline), l++, 8);
    g->addWidget(MkDTDevolucao, l, 3);
    g->addWidget(MkDTPagto, l, 4, 1, 2);
    g->addWidget(EdtValorPgto, l, 6);
    g->addWidget(EdtCodAline, l, 7);
    g->addWidget(EdtDescAline, l++, 8);
    g->addWidget(CkBCobranca, l++, 3);
    g->addWidget(Edtnrcodigo, l, 0);
    // The empty row below the last field and the unused column 9 take the spare space, which keeps
    // the fields together at the top left when the window grows.
    g->setRowStretch(l + 1, 1);
    g->setColumnStretch(9, 1);

    // Each call places its second widget right after its first, so the chain has to be written in
    // the order of travel. A field inserted in the middle needs both of its neighbours' calls
    // changed.
    setTabOrder(EdtCodCli, CbxNome);
    setTabOrder(CbxNome, BtnLocalizar);
    setTabOrder(BtnLocalizar, Edit1);
    setTabOrder(Edit1, CbnBanco);
    setTabOrder(CbnBanco, CbxBanco);
    setTabOrder(CbxBanco, EdtComp);
    setTabOrder(EdtComp, EdtAgencia);
    setTabOrder(EdtAgencia, EdtConta);
    setTabOrder(EdtConta, CBConta);
    setTabOrder(CBConta, EdtCheque);
    setTabOrder(EdtCheque, EdtValor);
    setTabOrder(EdtValor, DTCadastro);

    // F2: clearing of the shown cheque.
    Compensarcheque1 = PopupMenu1->addAction(QStringLiteral("Compensar cheque"));
    Compensarcheque1->setObjectName(QStringLiteral("Compensarcheque1"));
    Compensarcheque1->setShortcut(QKeySequence(Qt::Key_F2));
    Compensarcheque1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut with this context works for the widgets the action was added to and their
    // children, so the menu alone would not make F2 work from the fields. F2 can therefore also
    // arrive on the other pages, and Compensarcheque1Click checks which page is shown.
    addAction(Compensarcheque1);
    connect(Compensarcheque1, &QAction::triggered, this, zv::guardado(this, [this] { Compensarcheque1Click(); }));

    connect(RgLancamento, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgLancamentoClick(); }));
    connect(RgSituacao, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgSituacaoClick(); }));
    connect(BtnLocalizar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnLocalizarClick(); }));
    // Fires for changes made by code as well as by the user. CarregaCampos therefore blocks the
    // box and sets the code itself, while saidaCodCli and BtnLocalizarClick let it run.
    connect(CbxNome, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this](int i) {
                EdtCodCli->setText(i < 0 ? QString() : CbxNome->itemData(i).toString());
            }));
    // With no bank selected there is no item data, and CbxBancoClick would write the number 0 over
    // what was typed; that is why -1 is left out.
    connect(CbxBanco, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this](int i) {
                if (i >= 0)
                    CbxBancoClick();
            }));
    // Picking one of the store's accounts brings its branch; if the look-up finds none, the branch
    // box is emptied. Rebuilding the list must not set this off, so CbxBancoClick blocks the
    // signal.
    connect(CBConta, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this](int i) {
                if (i < 0)
                    return;
                const std::optional<QString> agencia = L::agenciaDaConta(db(), bancoEscolhido(), CBConta->itemText(i));
                EdtAgencia->setText(agencia.value_or(QString()));
            }));
    // The opposite direction, from code to name, is saidaVendedor, which blocks this signal so
    // that the typed code is not rewritten.
    connect(EdtVendedor, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this](int i) {
                EdtCdVendedor->setText(i < 0 ? QString() : EdtVendedor->itemData(i).toString());
            }));
    connect(CbTrocado, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this](int i) {
                CbCdTrocado->setText(i < 0 ? QString() : CbTrocado->itemData(i).toString());
            }));

    aoSair(EdtCodCli, [this] { saidaCodCli(); });
    aoSair(CbxNome, [this] {
        // For the listed installations the person's CPF or CNPJ goes to the holder's document.
        if (identidade("PeriodoDoDia") && !EdtCodCli->text().trimmed().isEmpty() && editando())
            EdtCPFCNPJ->setText(L::documentoDaPessoa(db(), EdtCodCli->text().toInt()));
    });
    aoSair(CbnBanco, [this] { saidaBanco(); });
    aoSair(CbCdTrocado, [this] { saidaBancoTrocado(); });
    aoSair(EdtCdVendedor, [this] { saidaVendedor(); });
    aoSair(Edit1, [this] { saidaLeitora(); });
    aoSair(EdtCodAline, [this] { saidaAlinea(); });
    // A cheque to be deposited on the day it is registered takes that day as its clearing date
    // too. A new cheque starts with both dates on today, so passing through this field unchanged
    // is enough. The clearing box is disabled for a new cheque, yet dadosDaTela still reads it.
    aoSair(DtDeposito, [this] {
        if (editando() && DtDeposito->date() == DTCadastro->date())
            MKDDtCompessao->setText(textoData(DTCadastro->date()));
    });
    // The typed amount is read and written back in the same form CarregaCampos uses to show it.
    for (QLineEdit* e : {EdtValor, EdtValorPgto})
        aoSair(e, [e] { mostraValor(e, valorDoCampo(e)); });
    // These three dates are checked as soon as they are left. The return and payment dates have no
    // exit action and are checked in ValidaCampos.
    for (QLineEdit* e : {MKDDTdeposito, MskProrrogacao, MKDDtCompessao})
        aoSair(e, [this, e] { saidaData(e); });
}

// Fills the choice lists of the data page and the bank filter of the list page, so the boxes of
// both pages must exist first. Each item carries its code as item data; the findData look-ups of
// this unit depend on that. One read of the banks serves three boxes.
void TFrmCdCheque::preencheListas()
{
    const QList<L::Par> pessoas = L::pessoas(db());
    const QList<L::Par> bancos = L::bancos(db());
    const QList<L::Par> vendedores = L::vendedores(db());
    // Adding the first item to an empty combo box selects it. With signals on, that would write
    // the first person's or bank's code into the code box, so they are blocked and the selection
    // is taken back to -1 at the end.
    const auto enche = [](QComboBox* c, const QList<L::Par>& itens) {
        const QSignalBlocker b(c);
        c->clear();
        for (const L::Par& p : itens)
            c->addItem(p.first, p.second);
        c->setCurrentIndex(-1);
    };
    enche(CbxNome, pessoas);
    enche(EdtVendedor, vendedores);
    enche(CbxBanco, bancos);
    enche(CbTrocado, bancos);
    enche(CbBancoTroca, bancos);
    const QSignalBlocker b(CbBancoTroca);
    CbBancoTroca->addItem(QStringLiteral("(Todos)"));
    CbBancoTroca->setCurrentIndex(-1);
}

// Keeps one action for each widget: a second call for the same field replaces the first. The
// action itself is run by eventFilter.
void TFrmCdCheque::aoSair(QWidget* campo, std::function<void()> saida)
{
    m_saidas.insert(campo, std::move(saida));
    campo->installEventFilter(this);
}

// Does two jobs on focus events: it holds the Enter-as-Tab hook off while MEMO has the focus, and
// it runs the exit action that aoSair stored for a field. Neither job consumes the event; the
// result is the one the base class gives.
bool TFrmCdCheque::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == MEMO) {
        // The hook may still be off when the focus comes back from a message box, since that kind
        // of focus loss does not reset it; it is then left as it is.
        if (e->type() == QEvent::FocusIn && !m_enterNoMemo)
            m_enterNoMemo.emplace();
        else if (e->type() == QEvent::FocusOut) {
            // A message box or a menu taking the focus for a moment keeps it off.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                m_enterNoMemo.reset();
        }
    }
    // An exit action can open a message box or send the focus back, which produces further focus
    // losses. While m_saindo is set these start no other action, so one wrong code cannot set off
    // a chain of checks.
    if (e->type() == QEvent::FocusOut && !m_saindo) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        // A message box or a menu taking the focus is no exit.
        const auto it = m_saidas.constFind(alvo);
        if (it != m_saidas.cend() && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            auto* w = qobject_cast<QWidget*>(alvo);
            // A field also loses the focus when it is disabled while holding it, for instance as
            // editing ends. That is no exit by the user, so nothing is checked.
            if (w && w->isEnabled()) {
                // Put back to its earlier value when the scope ends, also if the action throws; a
                // flag left set would silence the exit actions from then on.
                QScopedValueRollback<bool> saindo(m_saindo, true);
                // The action is called from inside the hash, so it must not call aoSair: an insert
                // could move the entries and leave the iterator invalid.
                zv::protege(this, [&] { it.value()(); });
            }
        }
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

// --- Look-ups ---

bool TFrmCdCheque::emitido() const { return RgLancamento->ItemIndex() == 1; }

// Taken from the selected name, not from the typed code. It is 0 when no name is selected, a case
// ValidaCampos refuses before Salva runs.
int TFrmCdCheque::pessoaEscolhida() const { return CbxNome->currentIndex() < 0 ? 0 : CbxNome->currentData().toInt(); }

// Taken from the number box, not from the bank's name; an empty box gives 0.
int TFrmCdCheque::bancoEscolhido() const { return CbnBanco->text().trimmed().toInt(); }

// Looks the typed code up in the list already loaded, with no database read. The comparison is
// numeric, so "0012" finds person 12. An empty code clears the name and lets the user move on; an
// unknown one clears both boxes and brings the focus back without a message.
void TFrmCdCheque::saidaCodCli()
{
    const QString codigo = EdtCodCli->text().trimmed();
    if (codigo.isEmpty()) {
        const QSignalBlocker b(CbxNome);
        CbxNome->setCurrentIndex(-1);
        return;
    }
    const int i = CbxNome->findData(codigo.toInt());
    if (i >= 0) {
        CbxNome->setCurrentIndex(i);
        return;
    }
    // Holds the Enter-as-Tab hook off until the function returns, while the focus is being sent
    // back to the code.
    zv::SemEnterParaTab semEnter;
    EdtCodCli->clear();
    CbxNome->setCurrentIndex(-1);
    EdtCodCli->setFocus();
}

// An empty number is let through, since ValidaCampos asks for the bank at the save. For an unknown
// number the name is cleared, but the number stays so that it can be corrected.
void TFrmCdCheque::saidaBanco()
{
    const QString numero = CbnBanco->text().trimmed();
    if (numero.isEmpty())
        return;
    const int i = CbxBanco->findData(numero.toInt());
    if (i < 0) {
        zv::mensagens().avisa(QStringLiteral("Número do banco não existe!"));
        const QSignalBlocker b(CbxBanco);
        CbxBanco->setCurrentIndex(-1);
        CbnBanco->setFocus();
        return;
    }
    if (i == CbxBanco->currentIndex())
        return;
    // The change of index fires CbxBancoClick, which rewrites the number and loads the accounts of
    // that bank.
    CbxBanco->setCurrentIndex(i);
}

// Rebuilds the account list for the selected bank. Clearing CBConta also wipes its text, so the
// account typed or read before is saved first and put back at the end. The signal is blocked
// because the first account added would be selected and its branch looked up. CarregaCampos calls
// this directly, having blocked the signal of CbxBanco.
void TFrmCdCheque::CbxBancoClick()
{
    const int banco = CbxBanco->currentData().toInt();
    CbnBanco->setText(QString::number(banco));
    const QSignalBlocker b(CBConta);
    const QString conta = CBConta->currentText();
    CBConta->clear();
    CBConta->addItems(L::contasDoBanco(db(), banco));
    CBConta->setCurrentIndex(-1);
    CBConta->setEditText(conta);
}

// For an unknown number this also empties the number box, which saidaBanco does not do:
// dadosDaTela takes cdTroca from that box, so a rejected number must not stay in it.
void TFrmCdCheque::saidaBancoTrocado()
{
    const QString numero = CbCdTrocado->text().trimmed();
    if (numero.isEmpty())
        return;
    const int i = CbTrocado->findData(numero.toInt());
    if (i < 0) {
        zv::mensagens().avisa(QStringLiteral("Número do banco não existe!"));
        CbCdTrocado->clear();
        const QSignalBlocker b(CbTrocado);
        CbTrocado->setCurrentIndex(-1);
        CbCdTrocado->setFocus();
        return;
    }
    CbTrocado->setCurrentIndex(i);
}

// An empty or unknown code clears the seller's name without a message and leaves the typed code
// alone, which is why the signal is blocked. The name is what counts for the save: dadosDaTela
// carries dsVendedor and no seller code.
void TFrmCdCheque::saidaVendedor()
{
    const QString codigo = EdtCdVendedor->text().trimmed();
    const QSignalBlocker b(EdtVendedor);
    EdtVendedor->setCurrentIndex(codigo.isEmpty() ? -1 : EdtVendedor->findData(codigo.toInt()));
}

// Splits the line of the cheque reader into bank, branch, clearing code, number and account and
// overwrites those boxes. An empty line changes nothing, so a user without a reader just passes
// through the field.
void TFrmCdCheque::saidaLeitora()
{
    const QString linha = Edit1->text().trimmed();
    if (linha.isEmpty())
        return;
    const zv::vendas::LeituraCmc7 l = zv::vendas::leLinhaCmc7(linha);
    CbnBanco->setText(l.banco);
    EdtAgencia->setText(l.agencia);
    EdtComp->setText(l.compensacao);
    EdtCheque->setText(l.cheque);
    // The account goes to the box of the chosen kind, because dadosDaTela reads CBConta for an
    // issued cheque and EdtConta for a received one.
    if (emitido())
        CBConta->setEditText(l.conta);
    else
        EdtConta->setText(l.conta);
    // The bank read shows its name when it is registered; an unknown number is told on its own exit.
    const int i = CbxBanco->findData(l.banco.toInt());
    if (i >= 0 && i != CbxBanco->currentIndex()) {
        // Selecting the bank runs CbxBancoClick, which writes the bank back as a plain number: one
        // read as "001" ends up shown as "1". It also rebuilds the account list, so for an issued
        // cheque the account read is set again afterwards.
        CbxBanco->setCurrentIndex(i);
        if (emitido())
            CBConta->setEditText(l.conta);
    }
}

// Replaces the description with the one found for the code. Without a code the box is left alone,
// so a description typed by hand is kept.
void TFrmCdCheque::saidaAlinea()
{
    const QString codigo = EdtCodAline->text().trimmed();
    if (codigo.isEmpty())
        return;
    EdtDescAline->setText(L::descricaoAlinea(db(), codigo.toInt()));
}

// An empty date is accepted. One that is incomplete or does not exist, such as 31/02, gets a
// message and the focus back; the field that loses the focus by this is not checked, because
// m_saindo is set meanwhile.
void TFrmCdCheque::saidaData(QLineEdit* campo)
{
    if (mascaraVazia(campo) || dataMascara(campo).isValid())
        return;
    zv::mensagens().avisa(QStringLiteral("Data inválida!"));
    campo->setFocus();
}

// Finds a person by document. The punctuation is stripped before counting, so a CPF typed with
// dots and dash still has 11 digits and a CNPJ 14; any other length is refused without a look-up.
// A closed input box returns nothing and leaves the page unchanged.
void TFrmCdCheque::BtnLocalizarClick()
{
    const std::optional<QString> resposta = pedeTexto()(this, QStringLiteral("Pesquisar cliente"),
                                                        QStringLiteral("Entre com o número do CPF/CNPJ para pesquisa!"));
    if (!resposta)
        return;
    const QString digitos = zv::vendas::limpaDocumentoTitular(resposta->trimmed());
    if (digitos.size() != 11 && digitos.size() != 14) {
        zv::mensagens().avisa(QStringLiteral("Este número não é de Pessoa Jurídica nem de Pessoa Física... Tente novamente!"));
        return;
    }
    const std::optional<L::Par> pessoa = L::pessoaPorDocumento(db(), digitos);
    if (!pessoa) {
        zv::mensagens().avisa(digitos.size() == 11 ? QStringLiteral("Pessoa Física não encontrada... Tente novamente!")
                                                   : QStringLiteral("Pessoa Jurídica não encontrada... Tente novamente!"));
        return;
    }
    EdtCodCli->setText(QString::number(pessoa->second));
    CbxNome->setCurrentIndex(CbxNome->findData(pessoa->second));
    // Putting the focus on the name means that leaving it runs its exit action, which can copy the
    // person's document to the holder's box.
    CbxNome->setFocus();
}

// Swaps the two account boxes without moving text from one to the other. CarregaCampos and
// NovoRegistro call it after setting the kind themselves, so the visible box is the one
// dadosDaTela reads.
void TFrmCdCheque::RgLancamentoClick()
{
    CBConta->setVisible(emitido());
    EdtConta->setVisible(!emitido());
}

// Opens the fields that belong to the selected situation, and just during an edit: position 4
// opens the exchange bank, position 2 the seven fields of a returned cheque. Choosing "Devolvido"
// thus opens those seven and closes the bank. Values are not cleared here, and dadosDaTela reads
// disabled fields too.
void TFrmCdCheque::RgSituacaoClick()
{
    const bool aberto = editando() && RgSituacao->isEnabled();
    const int sit = RgSituacao->ItemIndex();
    for (QWidget* w : {static_cast<QWidget*>(CbCdTrocado), static_cast<QWidget*>(CbTrocado)})
        w->setEnabled(aberto && sit == SitTrocado);
    for (QWidget* w : {static_cast<QWidget*>(RGSitDev), static_cast<QWidget*>(MkDTDevolucao), static_cast<QWidget*>(MkDTPagto),
                       static_cast<QWidget*>(EdtValorPgto), static_cast<QWidget*>(CkBCobranca),
                       static_cast<QWidget*>(EdtCodAline), static_cast<QWidget*>(EdtDescAline)})
        w->setEnabled(aberto && sit == SitDevolvido);
}

// Changes the box itself, so after ValidaCampos has called it both the check and dadosDaTela see
// the stripped document.
void TFrmCdCheque::LimpaCpfCnpj() { EdtCPFCNPJ->setText(zv::vendas::limpaDocumentoTitular(EdtCPFCNPJ->text())); }

// --- Showing a cheque ---

void TFrmCdCheque::LimpaCampos()
{
    // The base class clears first; the "Atualizado por" label and the account list are added here,
    // because both belong to the cheque shown before.
    TFrmMdCadastro::LimpaCampos();
    LblCadastro->clear();
    const QSignalBlocker b(CBConta);
    CBConta->clear();
}

// Fills the page from the current row of the list, without reading the cheque from the database
// again. Its last step keeps two copies, the row and the page, which Salva and Exclui later hand
// to the store.
void TFrmCdCheque::CarregaCampos()
{
    // Browsing starts with the situation locked; HabilitaCampos opens it for an edit.
    // RgSituacaoClick tests this state as well.
    RgSituacao->setEnabled(false);
    if (!temRegistroAtual()) {
        LimpaCampos();
        return;
    }
    const QSqlRecord r = registroAtual();
    const auto v = [&r](const char* campo) { return r.value(QString::fromUtf8(campo)); };
    // With signals on, the handlers would overwrite stored values: selecting an account, for
    // example, would replace the cheque's branch with the looked-up one. As they are silent here,
    // each code and its name have to be set separately.
    const QSignalBlocker b1(CbxNome), b2(CbxBanco), b3(CBConta), b4(CbTrocado), b5(EdtVendedor);
    Edtnrcodigo->setText(textoAparado(v("nrCodigo")));
    EdtCodCli->setText(textoAparado(v("Código")));
    // The cheque's own person, by code: of two persons of one name the other is never shown, nor
    // saved as the cheque's.
    CbxNome->setCurrentIndex(CbxNome->findData(v("Código").toInt()));
    CbnBanco->setText(textoAparado(v("N_Banco")));
    CbxBanco->setCurrentIndex(CbxBanco->findData(v("N_Banco").toInt()));
    // Called by hand because the signal of CbxBanco is blocked. It must come before the account is
    // set further down, as it rebuilds the list the account is searched in.
    CbxBancoClick();
    // A date box cannot be blank, so a missing date leaves the box as it was. m_mostrado records
    // that same date, so it does not count as a change by the user. The registration date below
    // works the same way.
    if (const QDate d = zv::db::momentoDe(v("dtBomPara")).date(); d.isValid())
        DtDeposito->setDate(d);
    if (const QDate d = zv::db::momentoDe(v("Cadastro")).date(); d.isValid())
        DTCadastro->setDate(d);
    MKDDTdeposito->setText(textoData(zv::db::momentoDe(v("Deposito")).date()));
    MKDDtCompessao->setText(textoData(zv::db::momentoDe(v("DT_Compensacao")).date()));
    EdtCPFCNPJ->setText(textoAparado(v("CpfCnpj")));
    MskProrrogacao->setText(textoData(zv::db::momentoDe(v("dtProrrogado")).date()));
    EdtTitular->setText(textoAparado(v("dsCorrentista")));
    const QString vendedor = textoAparado(v("dsVendedor"));
    // The row gives the seller's name and no code, so the code comes from the list entry that
    // matches. Without a match both boxes are empty.
    EdtVendedor->setCurrentIndex(vendedor.isEmpty() ? -1 : entradaDeNome(EdtVendedor, vendedor));
    EdtCdVendedor->setText(EdtVendedor->currentIndex() < 0 ? QString() : EdtVendedor->currentData().toString());
    mostraValor(EdtValorPgto, zv::Currency::deVariant(v("vlPgto")));
    EdtTel->setText(textoAparado(v("dstel")));
    Edtnota->setText(textoAparado(v("dsNota")));
    LblCadastro->setText(QStringLiteral("Atualizado por: ") + textoAparado(v("dsUSuario")) + QStringLiteral(" Data: ")
                         + textoData(zv::db::momentoDe(v("dtAlteracao")).date()));
    const QString sitDev = textoAparado(v("Sit_Devolucao"));
    // "N" selects 0 and "P" selects 1; any other value, null included, shows as "Nenhum".
    RGSitDev->setItemIndex(sitDev == QLatin1String("N") ? 0 : sitDev == QLatin1String("P") ? 1 : 2);
    CkBCobranca->setChecked(textoAparado(v("Cobranca")) == QLatin1String("S"));
    MkDTDevolucao->setText(textoData(zv::db::momentoDe(v("Devoluccao")).date()));
    MkDTPagto->setText(textoData(zv::db::momentoDe(v("Pgto")).date()));
    EdtCodAline->setText(textoAparado(v("Cod_Aline")));
    EdtDescAline->setText(textoAparado(v("Aline")));
    // Just "D" counts as issued; any other value is shown as received.
    const bool deb = textoAparado(v("dsDeb_Cred")) == QLatin1String("D");
    RgLancamento->setItemIndex(deb ? 1 : 0);
    RgLancamentoClick();
    if (deb) {
        // An account missing from the bank's list is shown as free text, so the cheque keeps its
        // own account even if the store no longer lists it.
        CBConta->setCurrentIndex(CBConta->findText(textoAparado(v("Conta"))));
        if (CBConta->currentIndex() < 0)
            CBConta->setEditText(textoAparado(v("Conta")));
        EdtConta->clear();
    } else {
        EdtConta->setText(textoAparado(v("Conta")));
    }
    EdtCheque->setText(textoAparado(v("Cheque")));
    mostraValor(EdtValor, zv::Currency::deVariant(v("Valor")));
    EdtComp->setText(textoAparado(v("dsComp")));
    EdtAgencia->setText(textoAparado(v("Agencia")));
    MEMO->setPlainText(textoAparado(v("dsMemo")));
    // Cleared for each cheque, or the exchange bank of the one shown before would remain: it is
    // filled again further down for situation "T" alone.
    CbCdTrocado->clear();
    CbTrocado->setCurrentIndex(-1);
    const QString status = textoAparado(v("dsStatus"));
    // A letter outside the table leaves -1, so no button is selected; dadosDaTela turns that into
    // "A".
    int sit = -1;
    for (int i = 0; i < 5; ++i)
        if (status == QLatin1String(LetrasSituacao[i]))
            sit = i;
    RgSituacao->setItemIndex(sit);
    if (sit == SitTrocado) {
        CbCdTrocado->setText(textoAparado(v("BancoTroca")));
        CbTrocado->setCurrentIndex(CbTrocado->findData(v("BancoTroca").toInt()));
    }
    // m_lido is the cheque as the row has it, m_mostrado as the page renders it; the two can
    // differ, for instance when the seller is not in the list. They are taken last, because a
    // field set after this point would look like an edit by the user.
    m_lido = zv::caixa::cheques::chequeDaLista(r);
    m_mostrado = dadosDaTela();
}

// The base class switches the fields as a whole, and the rest corrects that for this page. Status
// must already say whether the cheque is new, since that decides which fields open.
void TFrmCdCheque::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    const bool novo = Status == Novo;
    BtnLocalizar->setEnabled(habilita && novo);
    RgSituacao->setEnabled(habilita);
    if (!habilita) {
        // Browsing: text fields show read-only, none greyed by an earlier edit.
        for (QLineEdit* e : TBSheetMdCadastroDados->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            e->setEnabled(true);
        return;
    }
    // A change keeps the person, the kind, the account (own or the drawer's) and the clearing code,
    // which it does not write; the reader line enters new cheques.
    for (QWidget* w : {static_cast<QWidget*>(EdtCodCli), static_cast<QWidget*>(CbxNome), static_cast<QWidget*>(CBConta),
                       static_cast<QWidget*>(EdtConta), static_cast<QWidget*>(EdtComp), static_cast<QWidget*>(RgLancamento),
                       static_cast<QWidget*>(Edit1)}) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            travaTexto(e, !novo);
        else
            w->setEnabled(novo);
    }
    // A new cheque has no deposit, extension or clearing to enter yet; these dates open when an
    // existing cheque is changed.
    for (QLineEdit* e : {MKDDTdeposito, MskProrrogacao, MKDDtCompessao})
        e->setEnabled(!novo);
    // Has to come last: it reads the enabled state of RgSituacao set above and closes again the
    // exchange and return fields that do not fit the situation.
    RgSituacaoClick();
}

void TFrmCdCheque::BtnMdNovoClick()
{
    TFrmMdCadastro::BtnMdNovoClick();
    // The base class may not have started a new cheque, so the focus moves just when Status shows
    // that it did.
    if (Status == Novo)
        EdtCodCli->setFocus();
}

// Sets the starting values of a new cheque: dates on the station's today, situation open, no
// return data.
void TFrmCdCheque::NovoRegistro()
{
    EdtComp->setText(QStringLiteral("006"));
    EdtValor->setText(QStringLiteral("0,00"));
    EdtValorPgto->setText(QStringLiteral("0,00"));
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTCadastro->setDate(hoje);
    DtDeposito->setDate(hoje);
    for (QLineEdit* e : {MKDDTdeposito, MskProrrogacao, MKDDtCompessao})
        e->setEnabled(false);
    // Keeps the kind that is already selected, which suits entering several cheques in a row;
    // "Recebido" is the fallback when none is.
    if (RgLancamento->ItemIndex() < 0)
        RgLancamento->setItemIndex(0);
    RgLancamentoClick();
    // Setting the position is followed by a direct call to RgSituacaoClick below, which closes the
    // exchange and return fields for an open cheque.
    RgSituacao->setItemIndex(SitAberto);
    // A new cheque starts without the returned sub-state of the cheque shown before.
    RGSitDev->setItemIndex(2);
    CkBCobranca->setChecked(false);
    RgSituacaoClick();
}

void TFrmCdCheque::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    // The base class may decline the change; the steps below are for a change that has really
    // begun.
    if (Status != Alterar)
        return;
    vChequeAnterior = EdtCheque->text().trimmed();
    // Person, kind and account are locked in a change, so the work starts at the deposit date.
    DtDeposito->setFocus();
}

void TFrmCdCheque::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    BtnLocalizar->setEnabled(false);
}

// One Save button serves two pages: on the exchange page it runs the exchange and skips
// ValidaCampos and Salva, which deal with the single cheque of the data page.
void TFrmCdCheque::BtnMdSalvarClick()
{
    if (emTroca()) {
        TrocaCheques();
        return;
    }
    TFrmMdCadastro::BtnMdSalvarClick();
}

// --- Saving ---

bool TFrmCdCheque::ValidaCampos()
{
    // The checks run in order and stop at the first one that fails, so the user sees one message
    // at a time. Most then put the focus on the field concerned.
    if (RgLancamento->ItemIndex() < 0) {
        zv::mensagens().avisa(QStringLiteral("Você deve especificar se o cheque é de débito ou de crédito!"));
        return false;
    }
    if (!TFrmMdCadastro::ValidaCampos())
        return false;
    // Both amounts are checked first, so the comparison below works on an amount that has passed.
    for (QLineEdit* e : {EdtValor, EdtValorPgto})
        if (!ConfereValorCampo(e))
            return false;
    // Refuses zero as well as negative amounts. A new cheque starts at "0,00", so the amount has
    // to be typed.
    if (!(valorDoCampo(EdtValor) > zv::Currency())) {
        zv::mensagens().erro(QStringLiteral("O valor do cheque terá que ser maior que 0!"));
        EdtValor->setFocus();
        return false;
    }
    // Tests the selected name because pessoaEscolhida reads it: without a selection the cheque
    // would go to person 0.
    if (CbxNome->currentIndex() < 0) {
        zv::mensagens().avisa(QStringLiteral("Selecione um correntista válido!"));
        CbxNome->setFocus();
        return false;
    }
    if (CbxBanco->currentIndex() < 0) {
        zv::mensagens().avisa(QStringLiteral("Número do banco não existe!"));
        CbnBanco->setFocus();
        return false;
    }
    if (RgSituacao->ItemIndex() == SitTrocado && CbTrocado->currentText().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("É preciso selecionar o banco onde o cheque foi trocado!"));
        CbTrocado->setFocus();
        return false;
    }
    // Applies just where identidade answers yes for this key. Equal dates pass; a deposit date one
    // day before the registration date is refused.
    if (identidade("ValidaDataDeposito") && DtDeposito->date() < DTCadastro->date()) {
        zv::mensagens().avisa(QStringLiteral("Data de depósito é menor que a data de cadastro!"));
        DTCadastro->setFocus();
        return false;
    }
    // Stripping has to precede the check, since the check and the later save both read the box.
    LimpaCpfCnpj();
    const QString recusa = zv::vendas::verificaDocumentoTitular(EdtCPFCNPJ->text());
    if (!recusa.isEmpty()) {
        zv::mensagens().avisa(recusa);
        EdtCPFCNPJ->setFocus();
        EdtCPFCNPJ->selectAll();
        return false;
    }
    // Looks again at the three dates checked on exit and at the two that are not. It matters
    // because dataMascara turns an incomplete date into an invalid one, and the half-typed text
    // would go to the save as no date at all.
    for (QLineEdit* e : {MKDDTdeposito, MskProrrogacao, MKDDtCompessao, MkDTDevolucao, MkDTPagto})
        if (!mascaraVazia(e) && !dataMascara(e).isValid()) {
            zv::mensagens().avisa(QStringLiteral("Data inválida!"));
            e->setFocus();
            return false;
        }
    return true;
}

// Copies the page into a record without checking anything. CarregaCampos uses it for m_mostrado
// and Salva for the edited cheque, so both sides of the comparison go through the same conversions
// and a field nobody touched comes out equal.
zv::vendas::TDadosChequeCadastro TFrmCdCheque::dadosDaTela() const
{
    zv::vendas::TDadosChequeCadastro c;
    c.nrCodigo = Edtnrcodigo->text().trimmed().toLongLong();
    c.cdPessoa = pessoaEscolhida();
    c.cdBanco = bancoEscolhido();
    c.dsAgencia = EdtAgencia->text();
    c.nrConta = emitido() ? CBConta->currentText() : EdtConta->text();
    c.dsCheque = EdtCheque->text();
    c.dsComp = EdtComp->text();
    c.vlCheque = valorDoCampo(EdtValor);
    const int sit = RgSituacao->ItemIndex();
    // No selected button (-1) is written as "A". The range test also keeps the index inside the
    // table of five letters.
    c.dsStatus = QString::fromLatin1(LetrasSituacao[sit >= 0 && sit < 5 ? sit : 0]);
    c.dsDebCred = emitido() ? QStringLiteral("D") : QStringLiteral("C");
    c.dtCadastro = DTCadastro->date();
    c.dtBomPara = DtDeposito->date();
    c.dtDeposito = dataMascara(MKDDTdeposito);
    c.dtCompensacao = dataMascara(MKDDtCompessao);
    c.dtProrrogado = dataMascara(MskProrrogacao);
    bool ok = false;
    const int troca = CbCdTrocado->text().trimmed().toInt(&ok);
    // Set just when the box holds a number, so an empty box is not taken for bank 0. The return
    // code below follows the same rule, and toInt sets ok anew there.
    if (ok)
        c.cdTroca = troca;
    c.dsSitCheque = RGSitDev->ItemIndex() == 0 ? QStringLiteral("N") : RGSitDev->ItemIndex() == 1 ? QStringLiteral("P") : QString();
    c.dtDevolucao = dataMascara(MkDTDevolucao);
    c.dtPgto = dataMascara(MkDTPagto);
    c.vlPgto = valorDoCampo(EdtValorPgto).paraDouble();
    c.cobranca = CkBCobranca->isChecked();
    const int aline = EdtCodAline->text().trimmed().toInt(&ok);
    if (ok)
        c.cdAline = aline;
    c.dsAline = EdtDescAline->text();
    c.cpfCnpj = EdtCPFCNPJ->text();
    c.dsCorrentista = EdtTitular->text();
    c.dsVendedor = EdtVendedor->currentIndex() < 0 ? QString() : EdtVendedor->currentText();
    c.dsTel = EdtTel->text();
    c.dsNota = Edtnota->text();
    c.dsMemo = MEMO->toPlainText();
    return c;
}

// Returns the cheque's code when the save is finished, and an empty value when it was refused,
// cancelled or is to go on with another cheque. Exceptions from the store are not caught here.
QVariant TFrmCdCheque::Salva()
{
    const zv::vendas::TDadosChequeCadastro c = dadosDaTela();
    if (Status == Novo) {
        // A cheque counts as a duplicate when number, account, person and bank all match. The test
        // is made for new cheques, not for changes.
        if (TGravacaoCheque::duplicado(db(), c.dsCheque, c.nrConta, c.cdPessoa, c.cdBanco)) {
            zv::mensagens().avisa(QStringLiteral("Este cheque já está cadastrado para este correntista, neste banco e conta.  "
                                                 "Com isto, não será possível cadastra-lo em duplicidade!"));
            return {};
        }
        // The cheque is already stored when the question below appears; the answer decides just
        // whether the page stays open for the next one. Saving again with the same data then stops
        // at the duplicate test above.
        const qint64 codigo = TGravacaoCheque::inclui(db(), c, autor());
        if (zv::mensagens().pergunta(QStringLiteral("Inclusão Ok!  Deseja Lançar outro cheque para este correntista?"))) {
            // The next cheque of the same person: everything stays, the reader line takes the focus.
            zv::SemEnterParaTab semEnter;
            Edit1->setFocus();
            Edit1->selectAll();
            return {};
        }
        return codigo;
    }
    vCheque = valorAtual(QStringLiteral("Cheque")).toString().trimmed();
    std::optional<DataDeposito> deposito;
    // Asks for the deposit date just when this change clears the cheque and the date was left
    // blank. A cheque listed as "A" and now set to "Compensado" is asked about; one already listed
    // as "P" is not, and deposito then stays empty.
    if (mascaraVazia(MKDDTdeposito) && RgSituacao->ItemIndex() == SitCompensado
        && valorAtual(QStringLiteral("dsStatus")).toString() != QLatin1String("P")) {
        switch (PerguntaDataDeposito(QStringLiteral("A data do depósito será a de hoje (") + textoData(zv::db::Relogio::agoraEstacao().date())
                                     + QStringLiteral(") ou será a data programada para o depósito (")
                                     + textoData(DtDeposito->date()) + QStringLiteral(")?"))) {
        case zv::Mensagens::Botao::Sim: deposito = DataDeposito::Hoje; break;
        case zv::Mensagens::Botao::Nao: deposito = DataDeposito::Programada; break;
        // Nothing has been written yet, so the user can type the date and save again.
        case zv::Mensagens::Botao::Cancelar:
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Digite a data do depósito!"), QStringLiteral("Atenção"));
            return {};
        }
    }
    // Receives the cheque as listed, as shown and as edited. The date it returns is put in the
    // box, because the answer to the question above may have settled it.
    const QDate dtDeposito = TGravacaoCheque::altera(db(), m_lido, m_mostrado, c, deposito, autor());
    MKDDTdeposito->setText(textoData(dtDeposito));
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return c.nrCodigo;
}

// A refused deletion just gets its message. A failed save also ends the edit, and after a failed
// change the list is read again, so the page no longer shows values that were not stored.
void TFrmCdCheque::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    if (exclusao) {
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este cheque!"));
        return;
    }
    // Read before BtnMdCancelarClick, which ends the edit and may change Status.
    const bool novo = Status == Novo;
    zv::mensagens().erro(novo ? QStringLiteral("Não foi possivel salvar os dados!") : QStringLiteral("Não foi possivel alterar os dados!"));
    BtnMdCancelarClick();
    if (!novo)
        CarregaLista();
}

bool TFrmCdCheque::Exclui()
{
    // "Não" is the default button, so a hasty Enter does not delete the cheque.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste cheque?"), zv::Mensagens::Botao::Nao))
        return false;
    try {
        // Passes the whole cheque as listed, not just its code, so the store can tell that the row
        // has changed since. Any other exception goes on to the caller.
        TGravacaoCheque::exclui(db(), m_lido, EstadoLogin().cdUsuario.toInt());
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted or changed by another station since the list was read: said so, and listed again.
        zv::mensagens().avisa(e.mensagem());
        // Returns true although this station deleted nothing, so that the caller goes on as after
        // a deletion.
        return true;
    }
    zv::mensagens().informa(QStringLiteral("Cheque excluído com sucesso!"));
    return true;
}

// --- Clearing ---

void TFrmCdCheque::Compensarcheque1Click()
{
    // Does nothing, without a message, unless the data page shows a cheque that is listed as open
    // ("A") and no edit is in progress. Clearing writes straight to the database and would pass by
    // unsaved edits.
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroDados || editando() || !temRegistroAtual()
        || valorAtual(QStringLiteral("dsStatus")).toString() != QLatin1String("A"))
        return;
    // Clearing writes the cheque's situation: the change right of the registry.
    if (VerificaPermissao(TagCheque, QStringLiteral("A")) != QLatin1String("S"))
        return;
    const qint64 codigo = valorAtual(QStringLiteral("nrCodigo")).toLongLong();
    // A cheque another station moved since the list was read is said so, before any question and
    // after them (moved while they were answered); the list is read again.
    const auto naoMaisAberto = [&] {
        // An empty result means the cheque is still open. Otherwise the text tells what happened
        // to it and goes into the message, and true tells the caller to stop; the list has been
        // read again by then.
        const std::optional<QString> mudou = TGravacaoCheque::deixouDeEstarAberto(db(), codigo);
        if (!mudou)
            return false;
        zv::mensagens().avisa(QStringLiteral("O cheque %1 %2 em outra estação depois de listado. Nada foi alterado.")
                                  .arg(valorAtual(QStringLiteral("Cheque")).toString().trimmed(), *mudou));
        CarregaLista();
        return true;
    };
    if (naoMaisAberto())
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja compensar esse cheque?")))
        return;
    // The scheduled date offered is that of the listed row, not the one in the date box.
    const QDate bomPara = zv::db::momentoDe(valorAtual(QStringLiteral("dtBomPara"))).date();
    const zv::Mensagens::Botao resposta = PerguntaDataDeposito(
        QStringLiteral("A data do depósito será a de hoje (") + textoData(zv::db::Relogio::agoraEstacao().date())
        + QStringLiteral(") ou será a data programada para o depósito (") + textoData(bomPara) + QStringLiteral(")?"));
    if (resposta == zv::Mensagens::Botao::Cancelar)
        return;
    try {
        const std::optional<QDate> data = TGravacaoCheque::compensa(
            db(), codigo, resposta == zv::Mensagens::Botao::Sim ? DataDeposito::Hoje : DataDeposito::Programada,
            EstadoLogin().cdUsuario.toInt());
        // No date returned means that nothing was cleared. If the cheque has meanwhile left the
        // open state, naoMaisAberto has told the user and read the list again, so the method ends
        // without a second reading.
        if (!data && naoMaisAberto())
            return;
        if (data) {
            MKDDTdeposito->setText(textoData(*data));
            zv::mensagens().informa(QStringLiteral("Cheque compensado com sucesso!"));
        }
    } catch (const std::exception& e) {
        // The detail goes to the error log, while the user sees a general message.
        RegistraErro(QStringLiteral("TFrmCdCheque.Compensarcheque1Click"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Erro ao compensar o cheque!"));
    }
    // Also reached after a failure, so the list shows what is really stored.
    CarregaLista();
}

// Clears overdue cheques as a batch, with the same right as a single clearing. The two questions
// come before any write, so "no" or "Cancelar" leaves the cheques as they are. One answer about
// the deposit date covers the whole batch.
void TFrmCdCheque::BtnCompensarClick()
{
    if (VerificaPermissao(TagCheque, QStringLiteral("A")) != QLatin1String("S"))
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Caso existam cheques com data de compensação menor que hoje, é para compensar "
                                                 "automaticamente?")))
        return;
    const zv::Mensagens::Botao resposta =
        PerguntaDataDeposito(QStringLiteral("A data do depósito será a de hoje ou será a data programada para o depósito?"));
    if (resposta == zv::Mensagens::Botao::Cancelar)
        return;
    try {
        // The kind comes from the filter of the list page, not from the cheque on the data page:
        // with "Emitidos" selected the batch takes "D", otherwise "C". The other filters of the
        // list are not passed on.
        TGravacaoCheque::compensaVencidos(db(), RgLanc->ItemIndex() == 1 ? QStringLiteral("D") : QStringLiteral("C"),
                                          resposta == zv::Mensagens::Botao::Sim ? DataDeposito::Hoje : DataDeposito::Programada,
                                          identidade("CarimbaCompensacao"), EstadoLogin().cdUsuario.toInt());
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Cheques compensados!"), QStringLiteral("Informação"));
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdCheque.BtnCompensarClick"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
    }
    CarregaLista();
}
