/*
 * Runs the screen on which professionals are listed, shown, edited, deleted and printed, as a set
 * of overrides over TFrmCdPessoa. The constructor builds both pages before it connects handlers,
 * and FormCreate then fills the states and runs the first listing. The list page's filters and the
 * clicked column in m_ordemClicada are packed into a pr::Filtro, from which pr::consulta writes
 * the SQL for the grid and the print alike. Saving works on a TDadosCadastroPessoa that leProprios
 * adds to and the pr functions check and store. Deleting carries the next row's code from
 * excluiPapel to aposExclusao in m_proximo.
 */
#include "people/profissionais/CdProfissional.h"
#include "people/pessoas/LeituraPessoa.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/profissionais/ConsultaProfissionais.h"
#include "people/profissionais/GravacaoProfissional.h"
#include "people/profissionais/RelProfissional.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "people/parametros/CamposParametros.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "frame/store/FuncoesRede.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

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

namespace pr = zv::cadastros::profissionais;
using zv::cadastros::mostraCampo;
using zv::db::Consulta;

namespace {

// The list columns the grid shows, in this order, with their titles.
const zv::cadastros::TituloColuna colunasVisiveisProfissional[] = {{"Código", "Código"}, {"Profissional", "Profissional"}, {"Endereço", "Endereço"},
                                               {"Bairro", "Bairro"}, {"Cidade", "Cidade"},             {"dsEmail", "Email"}};

} // namespace

// The order of the calls matters. montaDados creates edtComissao, MskInscricao2 and SpeedButton1,
// which ligaRegras and HabilitaCampos use, and montaLista creates RgPessoa and RGAtvInatv, which
// are connected further down. A connection moved above its builder would be handed a widget that
// does not exist yet.
TFrmCdProfissional::TFrmCdProfissional(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("FrmCdProfissional"));
    setWindowTitle(QStringLiteral("Cadastro de Profissional"));
    defineExclusao(QStringLiteral("Confirma a exclusão deste Profissional?"),
                   QStringLiteral("Você não pode excluir este Profissional!"));
    montaDados();
    defineFicha(pr::ficha());
    m_obrigatoriosPrimeiro = true;
    m_cidadeAparada = true;
    montaLista();
    ligaRegras();
    ligaLista(QStringLiteral("255"));

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(RgPessoa, &TGrupoOpcoes::clicado, this, guardado([this] { AtualizaConsulta(); }));
    connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, guardado([this] { AtualizaConsulta(); }));
    HabilitaCampos(false);
}

QSize TFrmCdProfissional::sizeHint() const { return {960, 640}; }

// Returns a reference to one function object shared by every instance of the screen. Assigning to
// it replaces the look-up for all of them until it is assigned again, so a test that swaps it has
// to put the old one back.
std::function<void(const QString&, TEnderecoCEP&)>& TFrmCdProfissional::buscaCep()
{
    static std::function<void(const QString&, TEnderecoCEP&)> f = [](const QString& cep, TEnderecoCEP& e) { BuscaCEP(cep, e); };
    return f;
}

void TFrmCdProfissional::ligaRegras()
{
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    zv::cadastros::minusculas(EdtEmail);
    // The commission: an empty text becomes "0,00", any other is rewritten with two decimals.
    zv::cadastros::campoValor(edtComissao);
    // This is the column that the list reads back as ComissaoCliente and that leProprios hands
    // over for saving.
    ligaNumeroAColuna(edtComissao, TipoNumero::Taxa, QStringLiteral("Pessoa"), QStringLiteral("vlComissao"));
    for (QLineEdit* e : {MskInscricao, MskInscricao2})
        AplicaFiltro(e, Filtro::SoNumero);
    connect(RgPessoaD, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaDClick(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, guardado([this] { SpeedButton1Click(); }));
    // State, city and municipality code: a new state empties the city and its code.
    ligaCidades();
}

void TFrmCdProfissional::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    // The clicked order is dropped before listaTudo runs, so the first listing follows the order
    // that pr::consulta gives to the chosen filter field.
    m_ordemClicada.clear();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheEstados();
    CmbConsulta->setCurrentIndex(int(pr::CampoFiltro::Nome));
    listaTudo();
    BtnMdImprimir->setEnabled(true);
}

void TFrmCdProfissional::ativaLista()
{
    TFrmCdPessoa::ativaLista();
    BtnMdImprimir->setEnabled(true);
}

// --- The list ---

ConsultaPreparada TFrmCdProfissional::consultaLista() const
{
    pr::Filtro f;
    f.campo = CmbConsulta->currentIndex() < 0 ? int(pr::CampoFiltro::Todos) : CmbConsulta->currentIndex();
    f.texto = edtConsulta->text();
    f.pessoa = std::max(0, RgPessoa->ItemIndex());
    f.situacao = std::max(0, RGAtvInatv->ItemIndex());
    f.ordemClicada = m_ordemClicada;
    return pr::consulta(f);
}

// Does the work of consultaLista for a field and text given by the caller instead of those on the
// screen; kind, situation and clicked order still come from the screen. A new filter has to be
// added to both methods, or the print would list other rows than the grid.
void TFrmCdProfissional::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    pr::Filtro f;
    f.campo = campoFiltro < 0 ? int(pr::CampoFiltro::Todos) : campoFiltro;
    f.texto = texto;
    f.pessoa = std::max(0, RgPessoa->ItemIndex());
    f.situacao = std::max(0, RGAtvInatv->ItemIndex());
    f.ordemClicada = m_ordemClicada;
    pr::consulta(f).preparaEm(consulta);
}

void TFrmCdProfissional::DBGrid1TitleClick(int coluna)
{
    if (!colunaOrdenavel(coluna))
        return;
    // The grid's column number indexes pr::colunas(), which follows the select list: column 2
    // gives "Profissional". The name stays in m_ordemClicada, so later listings keep this order
    // until another title is clicked or FormCreate clears it.
    m_ordemClicada = pr::colunas().value(coluna);
    AtualizaConsulta();
}

void TFrmCdProfissional::ajustaColunasLista()
{
    // The columns left out of the grid must stay in the query, because the data page reads them
    // from the row: carregaProprios takes ComissaoCliente, which the grid does not show.
    zv::cadastros::mostraColunasLista(DBGrid1, ADOQryConsulta, colunasVisiveisProfissional);
}

void TFrmCdProfissional::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("255"), QStringLiteral("I")) == QLatin1String("N")) {
        BtnMdCancelarClick();
        return;
    }
    // The report gets a statement built from the filters as they stand at this moment, not the
    // rows already in the grid.
    TFrmRelProfissional rel(consultaLista(), this);
    rel.Preview();
}

void TFrmCdProfissional::PgCtrolMdCadastroChange()
{
    TFrmCdPessoa::PgCtrolMdCadastroChange();
    // While a record is being created or changed the focus is left alone, so switching pages does
    // not pull the user out of the field being filled in.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && !editando())
        EdtNome->setFocus();
}

// --- Person kind, phones and postal code ---

void TFrmCdProfissional::RgPessoaDClick()
{
    // Item 1 is the legal person; any other index, -1 included, shows the natural person's fields.
    // Both sets have to be switched together because they occupy the same cells of the grid.
    const bool juridica = RgPessoaD->ItemIndex() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{MskCpf, MskNascimento, EdtIdentidade, MskInscricao2})
        mostraCampo(w, !juridica);
    for (QWidget* w : std::initializer_list<QWidget*>{MskCgc, MskInscricao, EdtRazao, EdtContato})
        mostraCampo(w, juridica);
}

void TFrmCdProfissional::SpeedButton1Click()
{
    // Only while creating or changing, with the internet reachable and a code typed.
    const QString cep = SoDigitos(EdtCep->text());
    if (!editando() || !InternetConectada() || cep.isEmpty())
        return;
    TEnderecoCEP e;
    buscaCep()(cep, e);
    // The answer is judged before any field is written, so a failed look-up leaves the typed
    // address as it was.
    if (e.bairro.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("CEP não encontrado."));
        EdtCep->setFocus();
        return;
    }
    // Turns the plus signs of the answer into spaces and trims the ends: "Rua+das+Flores" becomes
    // "Rua das Flores".
    const auto semMais = [](QString t) { return t.replace(QLatin1Char('+'), QLatin1Char(' ')).trimmed(); };
    // The answer's state with its municipalities, then its city: the code is the municipality's,
    // or the city and the code are emptied when the state has no such municipality.
    const int uf = IndiceItemLista(CbxEstado, e.uf);
    if (uf != CbxEstado->currentIndex())
        CbxEstado->setCurrentIndex(uf);
    m_cidades->preenche(CbxEstado->currentText());
    m_cidades->seleciona(semMais(e.cidade));
    if (CbxCidade->currentIndex() < 0)
        m_cidades->preenche(CbxEstado->currentText());
    // District and street are cut to what their fields accept. Number and complement are not part
    // of this filling and keep what was typed.
    EdtBairro->setText(semMais(e.bairro).left(EdtBairro->maxLength()));
    EdtEndereco->setText(semMais(e.logradouro).left(EdtEndereco->maxLength()));
}

// --- Showing a row ---

void TFrmCdProfissional::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    // The cities depend on the state, so the list is refilled only after the base has done its
    // clearing, from the state text that is left then.
    m_cidades->preenche(CbxEstado->currentText());
    EdtCidade->clear();
}

void TFrmCdProfissional::mostraRegistro()
{
    TFrmCdPessoa::mostraRegistro();
    // The phones: the first shown, its extension and kind only once one is chosen.
    EdtRamal->clear();
    EdtTipoTel->clear();
}

void TFrmCdProfissional::carregaProprios()
{
    EdtCidade->setText(valorAtual(QStringLiteral("Cidade")).toString());
    // The query turns a null commission into 0, so a person without one shows as zero and not as
    // an empty field.
    mostraNumero(edtComissao, valorAtual(QStringLiteral("ComissaoCliente")).toDouble());
    RgPessoaDClick();
}

// --- Browse and edit states ---

void TFrmCdProfissional::HabilitaCampos(bool habilita)
{
    // The phones and the kind: TFrmCdPessoa.
    TFrmCdPessoa::HabilitaCampos(habilita);
    SpeedButton1->setEnabled(habilita);
    EdtCidade->setVisible(false);
}

void TFrmCdProfissional::NovoRegistro()
{
    novaPessoa(0);
    // Called directly so that the visible fields match the kind that novaPessoa leaves selected,
    // without waiting for a click.
    RgPessoaDClick();
    edtComissao->setText(QStringLiteral("0,00"));
    EdtNome->setFocus();
}

void TFrmCdProfissional::BtnMdAlterarClick()
{
    TFrmCdPessoa::BtnMdAlterarClick();
    // The base decides whether the change begins; the focus moves only if Status really became
    // Alterar and the data page is in front.
    if (Status == Alterar && PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

// --- Save and delete ---

void TFrmCdProfissional::leProprios(zv::cadastros::TDadosCadastroPessoa& d) const
{
    // The commission travels as the text on the screen, decimal comma included, not as a number.
    d.pessoa.vlComissao = edtComissao->text();
}

zv::cadastros::TRespostaPessoa TFrmCdProfissional::verificaPapel(zv::cadastros::TDadosCadastroPessoa& d)
{
    if (Status == Novo)
        CkbAtivosD->setEnabled(true);
    return pr::verifica(d);
}

std::optional<QString> TFrmCdProfissional::perguntaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d)
{
    // An empty optional means there is nothing to ask, so changing an existing record never raises
    // the duplicate question.
    return d.novo ? pr::perguntaDuplicidade(d) : std::nullopt;
}

zv::cadastros::TRespostaPessoa TFrmCdProfissional::grava(zv::cadastros::TDadosCadastroPessoa& d)
{
    return d.novo ? pr::inclui(d) : pr::altera(d);
}

zv::cadastros::TRespostaPessoa TFrmCdProfissional::excluiPapel(int codigo)
{
    // The row after the deleted one is shown afterwards (the first one when there is none).
    const int seguinte = linhaAtual() + 1;
    // Read before the delete, while the row numbers still hold. With three rows and row 1 current,
    // the code of row 2 is kept; with row 2 current, 3 < 3 fails and m_proximo becomes an invalid
    // QVariant.
    m_proximo = seguinte < ADOQryConsulta->rowCount() ? ADOQryConsulta->record(seguinte).value(QStringLiteral("Código"))
                                                       : QVariant();
    return pr::exclui(codigo);
}

void TFrmCdProfissional::aposExclusao(bool ok)
{
    EdtNome->setFocus();
    if (!ok)
        return;
    // An invalid m_proximo gives an empty text here. After the new listing that same invalid value
    // sends the selection to the first row, provided there are rows left.
    EdtCodigo->setText(m_proximo.toString());
    AtualizaConsulta(m_proximo);
    if (!m_proximo.isValid() && ADOQryConsulta->rowCount() > 0)
        LocalizaConsulta(QStringLiteral("Código"), ADOQryConsulta->record(0).value(QStringLiteral("Código")));
}

zv::cadastros::TCopiaPessoa TFrmCdProfissional::copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const
{
    return zv::cadastros::profissionais::copia(static_cast<const zv::cadastros::TDadosCadastroPessoa&>(d));
}

#include "moc_CdProfissional.cpp"
