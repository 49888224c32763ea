/*
 * Runs the branch registry screen on top of TFrmCdPessoa: it lists the branches, shows the chosen
 * row on the data page, and creates, changes or deletes it. Showing reads the list row by column
 * name in mostraRegistro; saving goes the other way through dadosFilial, which gathers the page
 * into one TDadosCadastroPessoa. ValidaCampos checks that block and keeps it in m_dados, and Salva
 * writes m_dados without reading the page again, so it must follow a successful ValidaCampos.
 * State and city are kept in step through m_cidades. The checks, writes and SQL are called from
 * the filiais namespace, and this class shows their answers.
 */
#include "people/filiais/CdFilial.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/filiais/ConsultaFiliais.h"
#include "people/filiais/GravacaoFilial.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "people/parametros/CamposParametros.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace f = zv::cadastros::filiais;
using zv::cadastros::mostraCampo;
using zv::db::Consulta;

namespace {

// The list columns the grid shows, in this order, with their titles.
const zv::cadastros::TituloColuna colunasVisiveisFilial[] = {{"Código", "Código"},   {"Filial", "Filial"},         {"nrNumero", "Número"},
                                               {"Endereço", "Endereço"}, {"Complemento", "Complemento"}, {"Bairro", "Bairro"},
                                               {"Cidade", "Cidade"},   {"CEP", "CEP"},               {"Estado", "Estado"},
                                               {"CpfCnpj", "CPF/CNPJ"}, {"IE", "IE"},                 {"Razao", "Razão Social"}};

} // namespace

TFrmCdFilial::TFrmCdFilial(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("FrmCdFilial"));
    setWindowTitle(QStringLiteral("Cadastro de Filiais"));
    defineExclusao(QStringLiteral("Confirma a exclusão desta filial?"), QStringLiteral("Você não pode excluir esta filial!"));
    // The page is built before ligaRegras connects its fields and HabilitaCampos locks them.
    montaDados();
    CmbConsulta->addItems(f::itensFiltroFiliais());
    ligaRegras();
    // A title click does not order this list, and the list page leaves the print button as it is.
    ligaLista(QStringLiteral("14"), false);
    m_imprimeLista = false;
    HabilitaCampos(false);
}

void TFrmCdFilial::ajustaColunasLista() { zv::cadastros::mostraColunasLista(DBGrid1, ADOQryConsulta, colunasVisiveisFilial); }

QSize TFrmCdFilial::sizeHint() const { return {900, 560}; }

void TFrmCdFilial::ligaRegras()
{
    const auto guardado = [this](auto fn) { return zv::guardado(this, fn); };
    AplicaFiltro(MskInscricao, Filtro::SoNumero);
    for (QLineEdit* e : {EdtEmail, EdtEmail_Danfe})
        zv::cadastros::minusculas(e);
    connect(RgPessoaD, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaDClick(); }));
    // State, city and municipality code: a new state empties the city and its code.
    ligaCidades();
}

void TFrmCdFilial::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheEstados(false);
    // An empty state list gets index -1, no selection. The cities are filled afterwards because
    // they follow the state's current text.
    CbxEstado->setCurrentIndex(CbxEstado->count() > 0 ? 0 : -1);
    m_cidades->preenche(CbxEstado->currentText());
    CmbConsulta->setCurrentIndex(int(f::CampoFiltroFilial::Nome));
    listaTudo();
}

void TFrmCdFilial::Help1Click()
{
    TFrmCdPessoa::Help1Click();
    AbreAjuda(22);
}

void TFrmCdFilial::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // Only prepares the statement in the caller's query; running it is left to the caller.
    f::consultaFiliais(campoFiltro, texto).preparaEm(consulta);
}

// --- Person kind ---

void TFrmCdFilial::RgPessoaDClick()
{
    // Index 0 is the natural person; any other index shows the CNPJ field, so just one of the two
    // document fields is on view.
    const bool fisica = RgPessoaD->ItemIndex() == 0;
    mostraCampo(MskCpf, fisica);
    mostraCampo(MskCgc, !fisica);
}

// --- Showing a row ---

void TFrmCdFilial::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    // Runs after the base has cleared the page, so the city list matches whatever state is then
    // selected.
    m_cidades->preenche(CbxEstado->currentText());
}

void TFrmCdFilial::mostraRegistro()
{
    // The names carry accents, as in "Código", so they must be decoded as UTF-8 or the lookup
    // would miss the column. A null value becomes an empty text.
    const auto t = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)).toString(); };
    const QVariant codigo = valorAtual(QStringLiteral("Código"));
    EdtCodigo->setText(codigo.toString());
    EdtNome->setText(t("Filial"));
    EdtHomePage->setText(t("dsHomePage"));
    EdtNumero->setText(t("nrNumero"));
    EdtEmail->setText(t("dsEmail"));
    EdtEmail_Danfe->setText(t("dsEmailNFe"));
    EdtEndereco->setText(t("Endereço"));
    EdtComplemento->setText(t("Complemento"));
    EdtCep->setText(t("CEP"));
    EdtBairro->setText(t("Bairro"));
    const bool juridica = t("Existir") == QLatin1String("J");
    RgPessoaD->setItemIndex(juridica ? 1 : 0);
    // One list column serves both documents: with "J" the number goes to MskCgc, otherwise to
    // MskCpf. The other field is emptied so that the number of the row shown before does not stay
    // in it.
    MskCgc->setText(juridica ? t("CpfCnpj") : QString());
    MskCpf->setText(juridica ? QString() : t("CpfCnpj"));
    MskInscricao->setText(t("IE"));
    EdtRazao->setText(t("Razao"));
    // Called directly, so the right document field is on view without relying on the group to
    // signal an index set by code.
    RgPessoaDClick();
    // A stored city that is none of the state's municipalities stays as text, with no code.
    m_cidades->mostra(t("Estado"), t("Cidade"));
    // The phones are not taken from the list row; they are loaded by the branch's code.
    zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, nullptr, codigo);
}

// --- Browse and edit states ---

void TFrmCdFilial::HabilitaCampos(bool habilita)
{
    TFrmCdPessoa::HabilitaCampos(habilita);
    travaTelefones(habilita);
    // Has to follow the base call, which could lock the group with the other fields; the person
    // kind stays enabled in both states.
    RgPessoaD->setEnabled(true);
}

void TFrmCdFilial::NovoRegistro()
{
    CbxTelefone->clear();
    preencheEstados(false);
    // Unlike FormCreate, a new branch starts with no state chosen, and the city list is filled for
    // an empty state to match.
    CbxEstado->setCurrentIndex(-1);
    m_cidades->preenche(QString());
    // Only a proposal: after saving, Salva shows the code that m_dados then holds.
    EdtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    RgPessoaDClick();
    EdtNome->setFocus();
}

void TFrmCdFilial::BtnMdAlterarClick()
{
    // Both are taken before the base call and the refill of the states, which can lose the
    // selection. The first two characters are the state's letters: an entry beginning with "SP"
    // gives "SP".
    const QString uf = CbxEstado->currentText().left(2);
    const QString cidade = CbxCidade->currentText();
    TFrmCdPessoa::BtnMdAlterarClick();
    // The base may not have entered the change state; the lists are then left as they are.
    if (Status != Alterar)
        return;
    // The state list is read again; the branch keeps its state and city.
    preencheEstados(false);
    m_cidades->mostra(uf, cidade);
    EdtNome->setFocus();
}

void TFrmCdFilial::PgCtrolMdCadastroChange()
{
    TFrmCdPessoa::PgCtrolMdCadastroChange();
    // Focus moves only when the list page is the one in front and its filter text is on view.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta && edtConsulta->isVisible())
        edtConsulta->setFocus();
}

// --- Save and delete ---

zv::cadastros::TDadosCadastroPessoa TFrmCdFilial::dadosFilial() const
{
    zv::cadastros::TDadosCadastroPessoa d;
    d.novo = Status == Novo;
    // An empty or non-numeric code becomes 0.
    d.cdPessoa = EdtCodigo->text().toInt();
    auto& p = d.pessoa;
    p.nmPessoa = EdtNome->text().trimmed();
    p.Existir = f::existir(RgPessoaD->ItemIndex());
    p.dtCadastro = zv::db::Relogio::agoraEstacao().date();
    p.dsHomePage = EdtHomePage->text();
    p.dsEmail = EdtEmail->text();
    p.dsEmailNFe = EdtEmail_Danfe->text();
    // Both documents are gathered whatever the kind, and Existir tells which one applies. The page
    // has a single registration field, so its text goes into the natural and the legal row alike.
    d.fisica.dsCpf = zv::documento::caracteres(MskCpf->text());
    d.fisica.dsInscricaoEstadual = MskInscricao->text().trimmed();
    d.juridica.CGC = zv::documento::caracteres(MskCgc->text());
    d.juridica.dsInscricaoEstadual = MskInscricao->text().trimmed();
    d.juridica.nmRazao = EdtRazao->text();
    d.endereco = enderecoDigitado(EdtNumero, true);
    // Only a change has a loaded copy to be compared with; a new branch goes without one.
    if (!d.novo)
        d.carregada = copiaCarregada();
    return d;
}

// Goes through dadosFilial, so this copy and the block to be saved read the page in the same way.
std::optional<zv::cadastros::TCopiaPessoa> TFrmCdFilial::copiaDaPagina() const { return f::copia(dadosFilial()); }

bool TFrmCdFilial::ValidaCampos()
{
    const zv::cadastros::TDadosCadastroPessoa d = dadosFilial();
    if (const auto r = f::verifica(d); !r.ok()) {
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    // Kept only after the checks pass. On a failure m_dados still holds the earlier block, so
    // Salva must not follow a false answer.
    m_dados = d;
    return true;
}

QVariant TFrmCdFilial::Salva()
{
    const zv::cadastros::TRespostaPessoa r = m_dados.novo ? f::inclui(m_dados) : f::altera(m_dados);
    // Read from m_dados rather than from the page, since creating may settle on another code than
    // the one proposed.
    EdtCodigo->setText(QString::number(m_dados.cdPessoa));
    zv::cadastros::mostraResposta(*this, r);
    // An invalid QVariant stands for a failed save; otherwise the result is the branch's code.
    return r.ok() ? QVariant(m_dados.cdPessoa) : QVariant();
}

bool TFrmCdFilial::Exclui()
{
    if (!zv::mensagens().perguntaPadrao(perguntaExclusao(), zv::Mensagens::Botao::Nao))
        return false;
    // The code is read from the current row when the deletion runs. An empty optional means there
    // is no answer to show, so the method ends without refreshing the list.
    const auto resposta = excluiSeAinda([this] { return f::exclui(valorAtual(QStringLiteral("Código")).toInt()); });
    if (!resposta)
        return false;
    const zv::cadastros::TRespostaPessoa& r = *resposta;
    zv::cadastros::mostraResposta(*this, r);
    EdtNome->setFocus();
    if (!r.ok())
        return false;
    // The list opens again on its first row.
    AtualizaConsulta();
    // With no branch left there is no first row to read a code from, so the positioning is
    // skipped.
    if (ADOQryConsulta->rowCount() > 0)
        LocalizaConsulta(QStringLiteral("Código"), ADOQryConsulta->record(0).value(QStringLiteral("Código")));
    return true;
}

#include "moc_CdFilial.cpp"
