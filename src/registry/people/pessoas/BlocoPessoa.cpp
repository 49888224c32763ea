// The person block of TFrmCdPessoa: its fields created from the role's description, in the order
// the screen lists them (the data page's tab order), and laid out by the screen's table of places
// with each field's one default caption.
#include "people/pessoas/TelaPessoa.h"

#include "frame/forms/CampoColuna.h"
#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/text/CpfCnpj.h"
#include "platform/ui/Guarda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

using zv::cadastros::CampoBloco;
using zv::cadastros::TGradeCampos;
using zv::cadastros::TLugarBloco;

namespace {

// Each field's caption: its objectName and text, unless the role's place gives others.
struct TRotuloBloco {
    CampoBloco campo;
    const char* nome;
    // Kept as UTF-8 because the captions carry accents; poeCampos decodes it with fromUtf8.
    const char* texto;
};

// Pessoa, Ativo and Municipio have no row here. The first two show their own text and poeCampos
// places them before it looks for a caption. Another field added without a row must bring both
// rotulo and texto in its place, since poeCampos falls back on the row without testing for null.
constexpr TRotuloBloco kRotulosBloco[] = {
    {CampoBloco::Codigo, "LblCodigo", "Código"},
    {CampoBloco::Nome, "LblNome", "Nome"},
    {CampoBloco::Cadastro, "LblDtCadastro", "Data do Cadastro"},
    {CampoBloco::Endereco, "LblEndereco", "Endereço"},
    {CampoBloco::Numero, "LblNumero", "Número"},
    {CampoBloco::Complemento, "LblComplemento", "Complemento do Endereço"},
    {CampoBloco::Bairro, "LblBairro", "Bairro"},
    {CampoBloco::Estado, "LblEstado", "Estado"},
    {CampoBloco::Cidade, "LblCidade", "Cidade"},
    {CampoBloco::Cep, "LblCep", "Cep"},
    {CampoBloco::Telefone, "LblTelefone", "Telefones"},
    {CampoBloco::Ramal, "LblRamal", "Ramal"},
    {CampoBloco::TipoTel, "LblTipoTel", "Tipo"},
    {CampoBloco::HomePage, "LblHomePage", "Home Page"},
    {CampoBloco::Email, "LblEmail", "E Mail"},
    {CampoBloco::Mail, "LblMail", "Email"},
    {CampoBloco::Observacao, "LblObservacao", "Observação"},
    {CampoBloco::Cpf, "LblCpf", "CPF"},
    {CampoBloco::Identidade, "LblIdentidade", "Carteira de Identidade"},
    {CampoBloco::Nascimento, "LblNascimento", "Data de Nascimento"},
    {CampoBloco::Naturalidade, "LblNaturalidade", "Naturalidade"},
    {CampoBloco::Cgc, "LblCgc", "CNPJ"},
    {CampoBloco::Inscricao, "LblInscricao", "Inscrição Estadual"},
    {CampoBloco::Razao, "LblRazao", "Razão Social"},
    {CampoBloco::Contato, "LblContato", "Contato"},
    {CampoBloco::TelContato, "LblTelContato", "Telefone do Contato"},
    {CampoBloco::RamalContato, "LblRamalContato", "Ramal"},
};

// A linear search that returns the first row for the field, so a second row for the same field
// would have no effect.
const TRotuloBloco* rotuloPadrao(CampoBloco c)
{
    const auto* r = std::find_if(std::begin(kRotulosBloco), std::end(kRotulosBloco), [c](const TRotuloBloco& r) { return r.campo == c; });
    return r == std::end(kRotulosBloco) ? nullptr : r;
}

// The block's plain text fields: objectName, default maximum length (0: the column's width, or
// none for a masked field), the column the save writes it to, and member.
struct TEditBloco {
    CampoBloco campo;
    const char* nome;
    int tamanho;
    const char* tabela; // null: a masked field, whose digits the save checks
    const char* coluna;
    // A pointer to member lets one row serve both ways: criaCampos stores the new edit through it
    // and campoBloco reads it back.
    QLineEdit* TFrmCdPessoa::*membro;
};

// The answer also tells the kind of field: null sends criaCampos and campoBloco to their switches,
// where the combos, the memo, the date, the check box and the radio group are handled one by one.
const TEditBloco* editBloco(CampoBloco c)
{
    // Static, so the row handed back stays valid after the call. The rows name members and hold no
    // widgets, so the same table serves any instance of the screen.
    static const TEditBloco edits[] = {
        {CampoBloco::Nome, "EdtNome", 35, "Pessoa", "nmPessoa", &TFrmCdPessoa::EdtNome},
        {CampoBloco::Endereco, "EdtEndereco", 40, "Endereco", "nmLogradouro", &TFrmCdPessoa::EdtEndereco},
        {CampoBloco::Numero, "EdtNumero", 15, "Endereco", "nrNumero", &TFrmCdPessoa::EdtNumero},
        {CampoBloco::Complemento, "EdtComplemento", 20, "Endereco", "dsComplemento", &TFrmCdPessoa::EdtComplemento},
        {CampoBloco::Bairro, "EdtBairro", 20, "Endereco", "dsBairro", &TFrmCdPessoa::EdtBairro},
        {CampoBloco::Municipio, "EdtCdMunicipio", 0, "Endereco", "cdMunicipio", &TFrmCdPessoa::EdtCdMunicipio},
        {CampoBloco::Cep, "EdtCep", 0, nullptr, nullptr, &TFrmCdPessoa::EdtCep},
        {CampoBloco::HomePage, "EdtHomePage", 60, "Pessoa", "dsHomePage", &TFrmCdPessoa::EdtHomePage},
        {CampoBloco::Email, "EdtEmail", 60, "Pessoa", "dsEmail", &TFrmCdPessoa::EdtEmail},
        {CampoBloco::Mail, "EdtMail", 60, "Pessoa", "dsEmailNFe", &TFrmCdPessoa::EdtMail},
        {CampoBloco::Cpf, "MskCpf", 0, nullptr, nullptr, &TFrmCdPessoa::MskCpf},
        {CampoBloco::Identidade, "EdtIdentidade", 20, "P_Fisica", "dsIdentidade", &TFrmCdPessoa::EdtIdentidade},
        {CampoBloco::Nascimento, "MskNascimento", 0, nullptr, nullptr, &TFrmCdPessoa::MskNascimento},
        {CampoBloco::Naturalidade, "EdtNaturalidade", 20, "P_Fisica", "dsNaturalidade", &TFrmCdPessoa::EdtNaturalidade},
        {CampoBloco::Cgc, "MskCgc", 0, nullptr, nullptr, &TFrmCdPessoa::MskCgc},
        {CampoBloco::Inscricao, "MskInscricao", 14, "P_Juridica", "dsInscricaoEstadual", &TFrmCdPessoa::MskInscricao},
        {CampoBloco::Razao, "EdtRazao", 100, "P_Juridica", "nmRazao", &TFrmCdPessoa::EdtRazao},
        {CampoBloco::Contato, "EdtContato", 35, "P_Juridica", "nmContato", &TFrmCdPessoa::EdtContato},
        {CampoBloco::TelContato, "EdtTelContato", 15, "P_Juridica", "dsTelefContato", &TFrmCdPessoa::EdtTelContato},
        {CampoBloco::RamalContato, "EdtRamalContato", 4, "P_Juridica", "dsRamalContato", &TFrmCdPessoa::EdtRamalContato},
    };
    const auto* e = std::find_if(std::begin(edits), std::end(edits), [c](const TEditBloco& e) { return e.campo == c; });
    return e == std::end(edits) ? nullptr : e;
}

} // namespace

// Gives the control as it stands in its member, so it answers usefully only after criaCampos has
// made the field. A new kind of field needs a row in the edits table or a case below, otherwise
// acabaCampo skips it.
QWidget* TFrmCdPessoa::campoBloco(CampoBloco c) const
{
    if (const TEditBloco* e = editBloco(c))
        return this->*(e->membro);
    switch (c) {
    case CampoBloco::Codigo: return EdtCodigo;
    case CampoBloco::Cadastro: return DtCadastro;
    case CampoBloco::Pessoa: return RgPessoaD;
    case CampoBloco::Ativo: return CkbAtivosD;
    case CampoBloco::Estado: return CbxEstado;
    case CampoBloco::Cidade: return CbxCidade;
    case CampoBloco::Telefone: return CbxTelefone;
    case CampoBloco::Ramal: return EdtRamal;
    case CampoBloco::TipoTel: return EdtTipoTel;
    case CampoBloco::Observacao: return MmCliente;
    default: return nullptr;
    }
}

// Must come before criaCampos and poeCampos: lengths, tooltips, masks, widths and phone options
// are read from m_desenho while the widgets are made and placed, and a later change does not reach
// them.
void TFrmCdPessoa::defineDesenho(zv::cadastros::TDesenhoPessoa desenho) { m_desenho = std::move(desenho); }

// The role's first entry for the field wins, even when it is 0; padrao counts only when there is
// no entry. With {Nome, 50} in tamanhos the name's 35 becomes 50, while Bairro, not listed, keeps
// its 20.
int TFrmCdPessoa::tamanhoBloco(CampoBloco c, int padrao) const
{
    for (const auto& [campo, tamanho] : m_desenho.tamanhos)
        if (campo == c)
            return tamanho;
    return padrao;
}

// An entry replaces the default even when its text is empty, so a role can take a tooltip away.
QString TFrmCdPessoa::dicaBloco(CampoBloco c, const QString& padrao) const
{
    for (const auto& [campo, dica] : m_desenho.dicas)
        if (campo == c)
            return dica;
    return padrao;
}

// Qt chains widgets for Tab in the order they are constructed, so the order of campos is the tab
// order until setTabOrder changes it. Each field is stored in its member first and then finished
// by acabaCampo, which finds it through that member.
void TFrmCdPessoa::criaCampos(QWidget* pagina, std::initializer_list<CampoBloco> campos)
{
    using zv::cadastros::edit;
    for (CampoBloco c : campos) {
        if (const TEditBloco* e = editBloco(c)) {
            // For a column field this is the shorter limit passed on to editDaColuna; for a masked
            // field it is the plain maximum length, where 0 sets none and leaves the length to the
            // mask.
            const int tamanho = tamanhoBloco(c, e->tamanho);
            this->*(e->membro) = e->tabela ? zv::cadastros::editDaColuna(pagina, e->nome, e->tabela, e->coluna, dicaBloco(c), tamanho)
                                           : edit(pagina, e->nome, tamanho, dicaBloco(c));
            // Runs after the assignment above because it works on EdtNome itself.
            if (c == CampoBloco::Nome && m_desenho.nomeAparado)
                zv::cadastros::aparaAoSair(EdtNome);
        } else {
            switch (c) {
            case CampoBloco::Codigo:
                criaCodigo(pagina);
                break;
            case CampoBloco::Cadastro:
                DtCadastro = zv::cadastros::campoData(pagina, "DtCadastro");
                break;
            case CampoBloco::Pessoa:
                // Both wordings list the natural person first and the legal one second, so an item
                // index means the same whichever gender the role uses.
                RgPessoaD = new TGrupoOpcoes(QStringLiteral("RgPessoaD"), QStringLiteral("Pessoa"),
                                             m_desenho.especieMasculina
                                                 ? QStringList{QStringLiteral("Físico"), QStringLiteral("Jurídico")}
                                                 : QStringList{QStringLiteral("Física"), QStringLiteral("Jurídica")},
                                             pagina);
                break;
            case CampoBloco::Ativo:
                CkbAtivosD = zv::cadastros::marca(pagina, "CkbAtivosD", QStringLiteral("Ativo"));
                break;
            case CampoBloco::Estado:
                CbxEstado = zv::cadastros::combo(pagina, "CbxEstado", dicaBloco(c));
                break;
            case CampoBloco::Cidade:
                criaCidade(pagina);
                break;
            case CampoBloco::Telefone:
                criaTelefones(pagina, m_desenho.telefoneDigitavel, m_desenho.telefoneComTipo);
                break;
            case CampoBloco::Observacao:
                criaObservacao(pagina);
                break;
            default:
                break; // the phone's extension and kind come with the phone
            }
        }
        acabaCampo(c);
        // Ramal and TipoTel have no creation step of their own: criaTelefones makes them, so the
        // role's widths for them can be applied only now. A screen without the phone's kind relies
        // on the null test in acabaCampo.
        if (c == CampoBloco::Telefone)
            for (CampoBloco parte : {CampoBloco::Ramal, CampoBloco::TipoTel})
                acabaCampo(parte);
    }
}

// Applies what depends on the role after the widget exists: input mask, visibility and minimum
// width. A field with no widget is passed over.
void TFrmCdPessoa::acabaCampo(CampoBloco c)
{
    QWidget* w = campoBloco(c);
    if (!w)
        return;
    // The document masks are the shared ones (a CNPJ takes letters in its first twelve places);
    // the role's digit says whether each place must be filled.
    const bool obrigatorio = m_desenho.digito == QLatin1Char('9');
    switch (c) {
    case CampoBloco::Cep: EdtCep->setInputMask(m_desenho.mascaraCep); break;
    case CampoBloco::Cpf: MskCpf->setInputMask(zv::documento::mascaraEntradaCpf(obrigatorio)); break;
    case CampoBloco::Cgc: MskCgc->setInputMask(zv::documento::mascaraEntradaCnpj(obrigatorio)); break;
    case CampoBloco::Nascimento: MskNascimento->setInputMask(m_desenho.mascaraNascimento); break;
    // The municipality code sits in an edit that is never shown, beside the city the user sees.
    case CampoBloco::Municipio: EdtCdMunicipio->setVisible(false); break;
    default: break;
    }
    // Only the phone has a minimum width by default. The loop below does not stop at a match, so
    // the last entry of larguras that names the field wins: 20 there replaces the phone's 16, and
    // 0 removes the minimum.
    int largura = c == CampoBloco::Telefone ? 16 : 0;
    for (const auto& [caracteres, campos] : m_desenho.larguras)
        if (std::find(campos.begin(), campos.end(), c) != campos.end())
            largura = caracteres;
    if (largura > 0)
        w->setMinimumWidth(zv::cadastros::caracteres(w, largura));
}

void TFrmCdPessoa::poeCampos(TGradeCampos& grade, std::initializer_list<TLugarBloco> lugares, QWidget* aoLadoDoCep)
{
    using zv::cadastros::lado;
    QGridLayout* g = grade.grade();
    for (const TLugarBloco& l : lugares) {
        QWidget* w = campoBloco(l.campo);
        if (l.campo == CampoBloco::Pessoa) {
            g->addWidget(w, 2 * l.linha, l.coluna, 2, l.largura);
            continue;
        }
        // The check box carries its text, so it goes on the field row, level with the edits beside
        // it, and the caption row above it stays empty.
        if (l.campo == CampoBloco::Ativo) {
            g->addWidget(w, 2 * l.linha + 1, l.coluna, 1, l.largura);
            continue;
        }
        const TRotuloBloco* padrao = rotuloPadrao(l.campo);
        // Name and text fall back separately, so a role may change the caption's words and keep
        // its objectName, or the reverse.
        const char* nome = l.rotulo ? l.rotulo : padrao->nome;
        const QString texto = QString::fromUtf8(l.texto ? l.texto : padrao->texto);
        QLayout* arranjo = nullptr;
        // The stretch of 1 gives the combo all the spare width of the cell. The helper lado would
        // instead keep combo and button at their own size and leave the space at their right.
        if (l.campo == CampoBloco::Telefone && m_desenho.telefoneLargo) {
            auto* telefones = new QHBoxLayout;
            telefones->setSpacing(4);
            telefones->addWidget(CbxTelefone, 1);
            telefones->addWidget(SBtnTelefone);
            arranjo = telefones;
        } else if (l.campo == CampoBloco::Telefone)
            arranjo = lado({CbxTelefone, SBtnTelefone});
        else if (l.campo == CampoBloco::Cep && aoLadoDoCep)
            arranjo = lado({EdtCep, aoLadoDoCep});
        // With an arranjo it is the layout that goes into the cell, yet w is still passed, because
        // the caption is tied to the field and not to the layout.
        grade.poe(nome, texto, w, l.linha, l.coluna, l.largura, arranjo);
    }
}

void TFrmCdPessoa::fechaGrade(TGradeCampos& grade, int colunas, int linhaElastica)
{
    // Screens without the observation memo have nothing to size; the others keep at least four
    // text lines visible.
    if (MmCliente)
        MmCliente->setMinimumHeight(MmCliente->fontMetrics().height() * 4);
    QGridLayout* g = grade.grade();
    g->setRowStretch(linhaElastica, 1);
    // Equal stretch shares the spare width among the columns in equal parts; a column left out of
    // colunas would get none of it.
    for (int c = 0; c < colunas; ++c)
        g->setColumnStretch(c, 1);
}

// --- The block's pieces ---

void TFrmCdPessoa::criaCodigo(QWidget* pagina)
{
    EdtCodigo = zv::cadastros::edit(pagina, "EdtCodigo", 0);
    fixaCampo(EdtCodigo);
    // Eight digits are enough width for the code, so the edit does not grow with its column.
    EdtCodigo->setMaximumWidth(zv::cadastros::caracteres(EdtCodigo, 8));
}

void TFrmCdPessoa::criaCidade(QWidget* pagina)
{
    CbxCidade = zv::cadastros::combo(pagina, "CbxCidade",
                                     dicaBloco(CampoBloco::Cidade, QStringLiteral("Municípios do estado selecionado")));
    // A list-only combo accepts nothing but its items, so no length limit is needed.
    if (!m_desenho.cidadeDigitavel)
        return;
    // A city outside the list may be typed: it is kept with an empty municipality code.
    CbxCidade->setEditable(true);
    // Comes after setEditable because a combo has no line edit to limit until then. The default of
    // 0 means the width of the column, unless the role sets a shorter one.
    limitaAColuna(CbxCidade, QStringLiteral("Endereco"), QStringLiteral("dsCidade"), tamanhoBloco(CampoBloco::Cidade, 0));
    // Without this, Enter would add the typed name to the list as if it were one of the state's
    // cities.
    CbxCidade->setInsertPolicy(QComboBox::NoInsert);
}

// Makes the whole phone set at once: combo, extension, kind when asked, and the button. The
// combo's items carry extension and kind, which the two edits show for the chosen phone.
void TFrmCdPessoa::criaTelefones(QWidget* pagina, bool digitavel, bool comTipo)
{
    CbxTelefone = zv::cadastros::combo(pagina, "CbxTelefone");
    if (digitavel) {
        CbxTelefone->setEditable(true);
        limitaAColuna(CbxTelefone, QStringLiteral("Telefone"), QStringLiteral("nmTelefone"));
    }
    EdtRamal = zv::cadastros::editDaColuna(pagina, "EdtRamal", "Telefone", "dsRamal");
    // Without the kind no edit is made; carregaTelefones and mostraTelefone accept a null tipo for
    // this case.
    if (comTipo) {
        EdtTipoTel = zv::cadastros::editDaColuna(pagina, "EdtTipoTel", "Telefone", "dsTelefone");
    }
    SBtnTelefone = zv::cadastros::botaoFerramenta(pagina, "SBtnTelefone",
                                                  dicaBloco(CampoBloco::Telefone, QStringLiteral("Cadastro de Telefones")));
    SBtnTelefone->setText(QStringLiteral("..."));
    // A generic lambda, since the two handlers below are closures of different types.
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    // The activated signal comes only from a choice by the user, so filling the combo or calling
    // setCurrentIndex from code does not run the handler.
    connect(CbxTelefone, &QComboBox::activated, this, guardado([this] { mostraTelefoneEscolhido(); }));
    connect(SBtnTelefone, &QToolButton::clicked, this, guardado([this] { SBtnTelefoneClick(); }));
}

void TFrmCdPessoa::criaObservacao(QWidget* pagina)
{
    MmCliente = new QPlainTextEdit(pagina);
    MmCliente->setObjectName(QStringLiteral("MmCliente"));
    // Tab types a tab character in the memo instead of moving on.
    MmCliente->setTabChangesFocus(false);
    zv::cadastros::enterNoMemo(MmCliente);
}
