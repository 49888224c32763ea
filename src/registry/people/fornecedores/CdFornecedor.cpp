/*
 * Turns the general person form into the supplier form: it adds the supplier's own fields when a
 * row is shown, started or read back, and appends two evaluation pages. While one of those pages
 * is current, change, cancel and save work on m_avaliacao instead of the person's data. The checks
 * and writes of the data page are thin methods that cast the shared data object and pass it to the
 * functions in `fornecedores`. m_ufCarregada is kept when a row is shown, m_cnpjAntes and m_antes
 * when a change starts, and leProprios hands all three over beside the typed values.
 */
#include "people/fornecedores/CdFornecedor.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/fornecedores/AvaliacaoFornecedor.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using zv::cadastros::duasCasas;
using zv::cadastros::dataDe;
using zv::cadastros::hojeEstacao;
using zv::db::Consulta;

TFrmCdFornecedor::TFrmCdFornecedor(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("FrmCdFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores e ou Fabricantes"));
    defineExclusao(QStringLiteral("Confirma a exclusão deste Fornecedor?"),
                   QStringLiteral("Você não pode excluir este fornecedor!"));
    montaDados();
    defineFicha(zv::cadastros::fornecedores::ficha());
    // The supplier's checks hold no required-field step.
    m_obrigatoriosNoPapel = true;
    montaLista();
    ligaRegrasCampos();

    // The evaluation pages follow the base pages; the print page stays hidden.
    m_avaliacao = new zv::cadastros::fornecedores::TAvaliacaoFornecedor(this);
    m_avaliacao->defineBotaoSalvar(BtnMdSalvar);
    TbAvaliacao = m_avaliacao->paginaFornecedor();
    TbPrestadores = m_avaliacao->paginaPrestadores();
    PgCtrolMdCadastro->addTab(TbAvaliacao, m_avaliacao->tituloFornecedor());
    PgCtrolMdCadastro->addTab(TbPrestadores, m_avaliacao->tituloPrestadores());
    ligaLista(QStringLiteral("12"));
    DBGrid1->horizontalHeader()->setStretchLastSection(false);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(RgPessoa, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaClick(); }));
    connect(RgFabricante, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaClick(); }));
    connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, guardado([this] { AtualizaConsulta(); }));
    // The document filters list every kind (their statement joins the document's table): the kind
    // filter shows "Todos" again.
    connect(CmbConsulta, &QComboBox::activated, this, guardado([this] { CmbConsultaChange(); }), Qt::DirectConnection);
    // The form starts in the browse state, with the fields locked until a change or a new record.
    HabilitaCampos(false);
}

QSize TFrmCdFornecedor::sizeHint() const { return {1060, 700}; }

void TFrmCdFornecedor::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    const TEstadoLogin& estado = EstadoLogin();
    m_ordemClicada.clear();
    // The per-supplier discount limits only where the configuration limits discounts by supplier.
    for (QLineEdit* e : {edtDescontoPFisica, edtDescontoPJuridica})
        zv::cadastros::mostraCampo(e, estado.LimitarDescontoFornecedor);
    // The evaluation pages belong to one line of business.
    const bool avalia = estado.ramoAtividade == QLatin1String("H");
    // A hidden tab stays in the control, so the page pointers remain valid. indexOf finds the
    // position, which depends on how many pages the base form has.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TbAvaliacao), avalia);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TbPrestadores), avalia);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheEstados();
    // A state registered in another window shows when the user comes back.
    registraListaAuxiliar(CbxEstado, [this] { preencheEstados(); });
    // The enum value serves as the combo index, so its order must match the items. Setting the
    // index from code does not emit `activated`, so CmbConsultaChange does not run here.
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroFornecedor::Nome));
    listaTudo();
}

void TFrmCdFornecedor::Help1Click()
{
    TFrmCdPessoa::Help1Click();
    AbreAjuda(19);
}

bool TFrmCdFornecedor::paginaAvaliacao() const
{
    // Decides which path the change, cancel and save buttons take: the evaluation or the person's
    // data.
    QWidget* p = PgCtrolMdCadastro->currentWidget();
    return p && (p == TbAvaliacao || p == TbPrestadores);
}

// --- Showing a row ---

void TFrmCdFornecedor::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    {
        // Emptying the combo would otherwise signal a change of city to its handlers.
        const QSignalBlocker s(CbxCidade);
        CbxCidade->clear();
    }
    EdtCdMunicipio->clear();
    rgFrete->setItemIndex(-1);
    LblCadastro->setText(QStringLiteral("Cadastrado por: "));
}

void TFrmCdFornecedor::mostraRegistro()
{
    // m_preenchendo is false while this method fills the fields and true once it has finished, the
    // reverse of what its name suggests. NovoRegistro brackets its defaults in the same way.
    m_preenchendo = false;
    const auto v = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)); };
    const auto t = [&v](const char* campo) { return v(campo).toString(); };
    const QVariant codigo = v("Código");
    // The code, the person block and the natural or legal row by the field table.
    carregaFicha();
    edtComissao->setText(duasCasas(v("vlComissao").toDouble()));
    edtDescontoPFisica->setText(duasCasas(v("DescontoMaxPFisica").toDouble()));
    edtDescontoPJuridica->setText(duasCasas(v("DescontoMaxPJuridica").toDouble()));
    DtCadastro->setDate(zv::db::momentoDe(v("dtCadastro")).date());
    // The freight choice: 0 CIF, 1 FOB; none for anything else, null included.
    const QVariant frete = v("TipoFreteFornecedor");
    // toInt answers 0 for text that is not a number, which alone would read as CIF; the flag tells
    // the two apart. A null leaves it false as well, and a 2 converts but fails the range test, so
    // all three clear the choice.
    bool numero = false;
    const int tipoFrete = frete.isNull() ? -1 : frete.toInt(&numero);
    rgFrete->setItemIndex(numero && (tipoFrete == 0 || tipoFrete == 1) ? tipoFrete : -1);
    // A null reads as 0, so this field and the next one show "0" rather than staying empty.
    EdtIR->setText(QString::number(v("nrIR").toInt()));
    EdtDias->setText(QString::number(v("nrTR").toInt()));
    EdtFormaPagamento->setText(t("dsFormaPagamento"));
    LblCadastro->setText(QStringLiteral("Cadastrado por: ") + t("dsUsuario") + QStringLiteral(" Data: ") + dataDe(v("dtAlteracao")));
    ckbIndIEDest->setChecked(v("dsIndIEDest").toInt() == 1);

    // Kept as stored, because leProprios sends it along with the typed data on a save.
    m_ufCarregada = t("Estado");
    {
        const QSignalBlocker s(CbxEstado);
        CbxEstado->setCurrentIndex(IndiceItemLista(CbxEstado, m_ufCarregada));
    }
    // The combo's signals were blocked above, so the city list is filled here by hand. The order
    // matters: the state chooses the list, and the city can be selected only once that list
    // exists.
    preencheCidades(CbxEstado->currentText());
    selecionaCidade(t("Cidade"));

    // Just "F" selects the natural person, index 0; any other value, null included, shows as a
    // legal person, index 1. excluiPapel translates the index back by the same rule.
    const bool fisica = t("Existir") == QLatin1String("F");
    RgPessoaD->setItemIndex(fisica ? 0 : 1);
    // Called directly so that the fields that depend on the kind follow the index just set.
    RgPessoaDClick();

    CkbAtivosD->setChecked(t("dsAtivo") == QLatin1String("S"));
    CkbFabricante->setChecked(t("dsFlag") == QLatin1String("S"));
    zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, EdtTipoTel, codigo);
    m_preenchendo = true;
    // Showing a row leaves this box locked, whatever the calls above did to it.
    ckbIndIEDest->setEnabled(false);
}

// --- Browse and edit states ---

void TFrmCdFornecedor::HabilitaCampos(bool habilita)
{
    // The phones and the kind: TFrmCdPessoa.
    TFrmCdPessoa::HabilitaCampos(habilita);
    // These two follow `habilita` both ways. The box below is just locked here, never unlocked, so
    // enabling the fields does not by itself open it.
    SpdBtnCEP->setEnabled(habilita);
    rgFrete->setEnabled(habilita);
    if (!habilita)
        ckbIndIEDest->setEnabled(false);
}

void TFrmCdFornecedor::NovoRegistro()
{
    m_preenchendo = false;
    // A new supplier starts active, and the box is locked so that this cannot be changed while it
    // is being entered.
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    liberaPrimeiroTelefone();
    for (QLineEdit* e : {edtComissao, edtDescontoPFisica, edtDescontoPJuridica})
        e->setText(QStringLiteral("0,00"));
    EdtIR->setText(QStringLiteral("0"));
    EdtDias->setText(QStringLiteral("0"));
    // Index 1 is the legal person, the default for a new supplier; the click handler then adapts
    // the fields, as in mostraRegistro.
    RgPessoaD->setItemIndex(1);
    RgPessoaDClick();
    rgFrete->setItemIndex(-1);
    EdtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    DtCadastro->setDate(hojeEstacao());
    MskNascimento->setText(hojeEstacao().toString(QStringLiteral("dd/MM/yyyy")));
    m_preenchendo = true;
    EdtNome->setFocus();
}

void TFrmCdFornecedor::BtnMdAlterarClick()
{
    if (paginaAvaliacao()) {
        // The points become editable; the data page stays as it is.
        TrataBotoesPadrao(this, Alterar);
        Status = Alterar;
        // The edit state is already set at this point, so a refusal runs the whole cancel path. As
        // an evaluation page is current, that path also reloads the points and locks them.
        if (VerificaPermissao(QStringLiteral("12"), QStringLiteral("A")) == QLatin1String("N")) {
            BtnMdCancelarClick();
            return;
        }
        m_avaliacao->libera();
        return;
    }
    TFrmCdPessoa::BtnMdAlterarClick();
    // The base form may not have entered the edit state; then there is nothing to remember or
    // unlock.
    if (Status != Alterar)
        return;
    // Taken before the user can type: the document and the values as they were, for the checks
    // that compare them on a save. Reading them later would pick up the edits.
    m_cnpjAntes = zv::documento::caracteres(MskCgc->text());
    m_antes = dadosDigitados()->valoresSped();
    DtCadastro->setEnabled(false);
    CbxEstado->setEnabled(true);
    EdtNome->setFocus();
}

void TFrmCdFornecedor::BtnMdCancelarClick()
{
    TFrmCdPessoa::BtnMdCancelarClick();
    if (paginaAvaliacao()) {
        // Reads the points of the list's current row again, which discards whatever was typed in
        // the fields.
        m_avaliacao->carrega(valorAtual(QStringLiteral("Código")).toInt());
        m_avaliacao->bloqueia();
        BotoesAvaliacao();
    }
}

// The buttons of an evaluation page that is not being edited. With the four navigation buttons
// off, they cannot move the list to another row while the points of this one are shown.
void TFrmCdFornecedor::BotoesAvaliacao()
{
    for (QPushButton* b : {BtnMdSalvar, BtnMdExcluir, BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo, BtnMdImprimir})
        b->setEnabled(false);
    for (QPushButton* b : {BtnMdAlterar, BtnMdNovo, BtnMdCancelar})
        b->setEnabled(true);
}

void TFrmCdFornecedor::BtnMdSalvarClick()
{
    if (paginaAvaliacao()) {
        BtnMdImprimir->setEnabled(false);
        // After a refusal the buttons and fields stay as they are, so the user can correct the
        // value and save again.
        if (m_avaliacao->salva(Status == Novo))
            BotoesAvaliacao();
        return;
    }
    TFrmCdPessoa::BtnMdSalvarClick();
}

void TFrmCdFornecedor::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TbAvaliacao || pagina == TbPrestadores) {
        // The points of the list's current row, read-only until Alterar; an edit of the data page
        // is left.
        if (editando()) {
            // The state is reset before the points load, so Alterar on this page starts a change
            // of its own instead of continuing the one on the data page.
            Status = Padrao;
            HabilitaCampos(false);
        }
        BotoesAvaliacao();
        // Loaded again at each switch to one of these pages, because the list may have moved to
        // another row since the last time.
        m_avaliacao->carrega(valorAtual(QStringLiteral("Código")).toInt());
        m_avaliacao->bloqueia();
        return;
    }
    // When this answers true the change of page ends here and the base handler is skipped. The
    // search field takes the focus only if it is enabled and visible.
    if (releListaEmEdicao()) {
        if (edtConsulta->isEnabled() && edtConsulta->isVisible()) {
            edtConsulta->selectAll();
            edtConsulta->setFocus();
        }
        return;
    }
    TFrmCdPessoa::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

// --- Save and delete ---

namespace fornecedores = zv::cadastros::fornecedores;
using zv::cadastros::TDadosCadastroPessoa;
using zv::cadastros::TDadosGravacaoFornecedor;
using zv::cadastros::TRespostaPessoa;

std::unique_ptr<TDadosCadastroPessoa> TFrmCdFornecedor::novosDados() const
{
    // The static_casts in the methods that follow rely on this concrete type; a different class
    // here would make them invalid.
    return std::make_unique<TDadosGravacaoFornecedor>();
}

// Copies the supplier's own fields into the data object. Amounts and day counts go over as the
// texts typed, with no conversion here, and the freight goes as the index of the choice, -1 when
// none is selected.
void TFrmCdFornecedor::leProprios(TDadosCadastroPessoa& dados) const
{
    auto& d = static_cast<TDadosGravacaoFornecedor&>(dados);
    d.pessoa.vlComissao = edtComissao->text();
    d.pessoa.naoContribuinte = ckbIndIEDest->isChecked();
    d.fabricante = CkbFabricante->isChecked();
    d.nrIR = EdtIR->text().trimmed();
    d.nrTR = EdtDias->text().trimmed();
    d.tipoFrete = rgFrete->ItemIndex();
    d.descontoPFisica = edtDescontoPFisica->text();
    d.descontoPJuridica = edtDescontoPJuridica->text();
    d.dsFormaPagamento = EdtFormaPagamento->text();
    // The state from the shown row, and the document and values from the start of the change.
    // NovoRegistro does not reset them, so they describe this record only when d.novo is false.
    d.cnpjAntes = m_cnpjAntes;
    d.ufCarregada = m_ufCarregada;
    d.antes = m_antes;
}

// A document of a wrong length raises "Número inválido" before anything is written.
TRespostaPessoa TFrmCdFornecedor::verificaPapel(TDadosCadastroPessoa& d)
{
    return fornecedores::verifica(static_cast<TDadosGravacaoFornecedor&>(d));
}

std::optional<QString> TFrmCdFornecedor::perguntaDuplicidade(const TDadosCadastroPessoa& d)
{
    return fornecedores::perguntaDuplicidade(static_cast<const TDadosGravacaoFornecedor&>(d));
}

TRespostaPessoa TFrmCdFornecedor::recusaDuplicidade(const TDadosCadastroPessoa& d)
{
    // Applies to a change only; a new supplier gets an empty answer here, while
    // perguntaDuplicidade makes no such distinction.
    return d.novo ? TRespostaPessoa{} : fornecedores::recusaDuplicidade(static_cast<const TDadosGravacaoFornecedor&>(d));
}

zv::cadastros::pessoas::TGuardaSped TFrmCdFornecedor::guardaSped(const TDadosCadastroPessoa& d)
{
    // A new supplier has no earlier values to guard, so it gets a default guard without calling
    // verificaSped.
    return d.novo ? zv::cadastros::pessoas::TGuardaSped{} : fornecedores::verificaSped(static_cast<const TDadosGravacaoFornecedor&>(d));
}

TRespostaPessoa TFrmCdFornecedor::verificaFinal(TDadosCadastroPessoa& dados)
{
    auto& d = static_cast<TDadosGravacaoFornecedor&>(dados);
    if (d.novo)
        return {};
    // On a refusal the box is set from d.fabricante as it stands after the check, so the screen
    // and the data agree.
    const auto r = fornecedores::verificaFabricante(d);
    if (!r.ok())
        CkbFabricante->setChecked(d.fabricante);
    return r;
}

TRespostaPessoa TFrmCdFornecedor::grava(TDadosCadastroPessoa& dados)
{
    auto& d = static_cast<TDadosGravacaoFornecedor&>(dados);
    return d.novo ? fornecedores::inclui(d) : fornecedores::altera(d);
}

TRespostaPessoa TFrmCdFornecedor::excluiPapel(int codigo)
{
    // The row after the deleted one (or before, for the last) is shown afterwards.
    const int linha = linhaAtual();
    // Chosen while the list still holds the row to be deleted. In a list of five, deleting row 2
    // picks row 3 and deleting the last, row 4, picks row 3; deleting the single row of a list
    // gives -1 and leaves m_proximo null.
    const int seguinte = linha + 1 < ADOQryConsulta->rowCount() ? linha + 1 : linha - 1;
    // The code is kept rather than the row number, because the rows shift once the list is read
    // again.
    m_proximo = seguinte >= 0 ? ADOQryConsulta->record(seguinte).value(QStringLiteral("Código")) : QVariant();
    return fornecedores::exclui(codigo, RgPessoaD->ItemIndex() == 0 ? QStringLiteral("F") : QStringLiteral("J"));
}

void TFrmCdFornecedor::aposExclusao(bool ok)
{
    if (!ok)
        return;
    EdtNome->setFocus();
    // With no neighbouring row m_proximo is null, which empties the code field. After a failed
    // delete none of this runs and the screen keeps its record.
    EdtCodigo->setText(m_proximo.toString());
    AtualizaConsulta(m_proximo);
}

zv::cadastros::TCopiaPessoa TFrmCdFornecedor::copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const
{
    return zv::cadastros::fornecedores::copia(static_cast<const zv::cadastros::TDadosGravacaoFornecedor&>(d));
}

#include "moc_CdFornecedor.cpp"
