// The person block of the role screens: its fields created from the role's description in the
// order the screen lists them (the tab order), and laid out from a table of places with each
// field's default caption or the role's own.
#include "TesteParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/TelaPessoa.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <memory>

using zv::cadastros::caracteres;
using C = zv::cadastros::CampoBloco;

namespace {

// A role screen reduced to its person block.
class TTelaBloco : public TFrmCdPessoa {
public:
    using TFrmCdPessoa::TFrmCdPessoa;
    using TFrmCdPessoa::campoBloco;
    using TFrmCdPessoa::criaCampos;
    using TFrmCdPessoa::defineDesenho;
    using TFrmCdPessoa::fechaGrade;
    using TFrmCdPessoa::poeCampos;
    using TFrmCdPessoa::LimpaCampos;
    QString falhaExclusao() const override { return {}; }
    QWidget* pagina() const { return TBSheetMdCadastroDados; }
};

// Where a widget sits in the grid, also inside a layout placed in a cell.
struct Lugar {
    int linha = -1, coluna = -1, linhas = 0, colunas = 0;
    bool operator==(const Lugar&) const = default;
};
bool contem(QLayoutItem* item, QWidget* w)
{
    if (item->widget() == w)
        return true;
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (contem(l->itemAt(i), w))
                return true;
    return false;
}
Lugar lugar(QGridLayout* g, QWidget* w)
{
    Lugar r;
    for (int i = 0; i < g->count(); ++i)
        if (contem(g->itemAt(i), w))
            g->getItemPosition(i, &r.linha, &r.coluna, &r.linhas, &r.colunas);
    return r;
}

class BlocoPessoa : public TesteParametros {
protected:
    TTelaBloco* tela()
    {
        m_tela = std::make_unique<TTelaBloco>();
        return m_tela.get();
    }
    std::unique_ptr<TTelaBloco> m_tela;
};

const auto todos = {C::Codigo, C::Nome,  C::Cadastro,  C::Pessoa,   C::Ativo,        C::Endereco,   C::Numero,
                    C::Complemento, C::Bairro, C::Estado, C::Cidade, C::Municipio, C::Cep, C::Telefone,
                    C::HomePage, C::Email,  C::Mail,      C::Observacao, C::Cpf,      C::Identidade,  C::Nascimento,
                    C::Naturalidade, C::Cgc, C::Inscricao, C::Razao,  C::Contato,      C::TelContato, C::RamalContato};

} // namespace

// What a role does not describe keeps the block's default; what it describes wins, field by field.
TEST_F(BlocoPessoa, DescricaoDecideTamanhosMascarasLargurasEDicas)
{
    struct Caso {
        const char* nome;
        zv::cadastros::TDesenhoPessoa desenho;
        int nome_, numero, razao;
        const char *cpf, *cgc, *cep, *nascimento, *fisica;
        int larguraCep, larguraTelefone;
        bool comTipo, telefoneDigitavel, cidadeDigitavel;
        const char *dicaCidade, *dicaMail, *dicaTelefone;
    };
    const Caso casos[] = {
        {"padrão", {}, 35, 15, 100, "999.999.999-99;_", ">NN.NNN.NNN/NNNN-99;_", "99.999-999;_", "00/00/0000;_", "Física", 0, 16,
         true, true, true, "Municípios do estado selecionado", "", "Cadastro de Telefones"},
        {"descrito",
         {.tamanhos = {{C::Nome, 40}, {C::Numero, 10}, {C::Razao, 60}},
          .larguras = {{18, {C::Cep}}, {20, {C::Telefone}}},
          .dicas = {{C::Cidade, {}}, {C::Mail, QStringLiteral("Conta do DANFE")}, {C::Telefone, QStringLiteral("Telefones dele")}},
          .digito = QLatin1Char('0'),
          .mascaraCep = QStringLiteral("00.000-000;_"),
          .mascaraNascimento = QStringLiteral("99/99/9999;_"),
          .especieMasculina = true,
          .telefoneDigitavel = false,
          .telefoneComTipo = false,
          .cidadeDigitavel = false},
         40, 10, 60, "000.000.000-00;_", ">nn.nnn.nnn/nnnn-00;_", "00.000-000;_", "99/99/9999;_", "Físico", 18, 20, false, false,
         false, "", "Conta do DANFE", "Telefones dele"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaBloco* t = tela();
        t->defineDesenho(c.desenho);
        t->criaCampos(t->pagina(), todos);
        EXPECT_EQ(t->EdtNome->maxLength(), c.nome_);
        EXPECT_EQ(t->EdtNumero->maxLength(), c.numero);
        EXPECT_EQ(t->EdtRazao->maxLength(), c.razao);
        EXPECT_EQ(t->EdtEndereco->maxLength(), 40);
        EXPECT_EQ(t->MskCpf->inputMask(), QString::fromUtf8(c.cpf));
        EXPECT_EQ(t->MskCgc->inputMask(), QString::fromUtf8(c.cgc));
        EXPECT_EQ(t->EdtCep->inputMask(), QString::fromUtf8(c.cep));
        EXPECT_EQ(t->MskNascimento->inputMask(), QString::fromUtf8(c.nascimento));
        EXPECT_EQ(t->RgPessoaD->itens().value(0), QString::fromUtf8(c.fisica));
        EXPECT_EQ(t->EdtCep->minimumWidth(), c.larguraCep ? caracteres(t->EdtCep, c.larguraCep) : 0);
        EXPECT_EQ(t->CbxTelefone->minimumWidth(), caracteres(t->CbxTelefone, c.larguraTelefone));
        EXPECT_EQ(t->EdtTipoTel != nullptr, c.comTipo);
        EXPECT_EQ(t->CbxTelefone->isEditable(), c.telefoneDigitavel);
        EXPECT_EQ(t->CbxCidade->isEditable(), c.cidadeDigitavel);
        EXPECT_EQ(t->CbxCidade->toolTip(), QString::fromUtf8(c.dicaCidade));
        EXPECT_EQ(t->EdtMail->toolTip(), QString::fromUtf8(c.dicaMail));
        EXPECT_EQ(t->SBtnTelefone->toolTip(), QString::fromUtf8(c.dicaTelefone));
        // The same in every role: the code is never typed, the municipality code never shown.
        EXPECT_TRUE(campoFixo(t->EdtCodigo));
        EXPECT_TRUE(t->EdtCodigo->isReadOnly());
        EXPECT_TRUE(t->EdtCdMunicipio->isHidden());
        for (QWidget* w : t->pagina()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_EQ(w->parentWidget(), t->pagina()) << w->objectName().toStdString();
    }
}

// Tab follows the order the screen creates the fields in, its own fields between two calls; a
// field the role does not list is never created.
TEST_F(BlocoPessoa, OrdemDeCriacaoEhAOrdemDeTabulacao)
{
    TTelaBloco* t = tela();
    QWidget* d = t->pagina();
    t->criaCampos(d, {C::Nome, C::Cpf});
    auto* proprio = zv::cadastros::edit(d, "EdtProprio", 10);
    t->criaCampos(d, {C::Endereco, C::Telefone, C::Cadastro});

    // The named fields (an editable list's own line edit follows the list).
    QStringList ordem;
    for (QWidget* w = t->EdtNome; ordem.size() < 7; w = w->nextInFocusChain())
        if (!w->objectName().isEmpty())
            ordem << w->objectName();
    EXPECT_EQ(ordem, QStringList({"EdtNome", "MskCpf", "EdtProprio", "EdtEndereco", "CbxTelefone", "EdtRamal", "EdtTipoTel"}));
    EXPECT_EQ(t->SBtnTelefone->nextInFocusChain(), t->DtCadastro);
    EXPECT_EQ(proprio->parentWidget(), d);
    for (C ausente : {C::Razao, C::Cgc, C::Observacao, C::Pessoa, C::Estado})
        EXPECT_EQ(t->campoBloco(ausente), nullptr);
}

// Each place puts the field below its caption (the block's default, or the role's text and name);
// the kind's group takes both rows of its line, the active mark the field's row; the CEP's button
// and the phone registry's button sit beside their fields; the grid's last touches.
TEST_F(BlocoPessoa, LugaresPoemOsCamposSobSeusRotulos)
{
    TTelaBloco* t = tela();
    QWidget* d = t->pagina();
    t->criaCampos(d, {C::Codigo, C::Nome, C::Cadastro, C::Pessoa, C::Ativo, C::Numero, C::Cep, C::Telefone, C::Observacao});
    auto* botao = zv::cadastros::botaoFerramenta(d, "SBtnCep", {});
    zv::cadastros::TGradeCampos grade(d);
    t->poeCampos(grade,
                 {{C::Codigo, 0, 0}, {C::Cadastro, 0, 1, 1, "Cliente Desde", "LblCadastro"}, {C::Pessoa, 0, 2, 2}, {C::Ativo, 0, 4},
                  {C::Nome, 1, 0, 3}, {C::Numero, 1, 3, 1, "Nº"}, {C::Cep, 2, 0}, {C::Telefone, 2, 1, 2}, {C::Ramal, 2, 3},
                  {C::TipoTel, 2, 4}, {C::Observacao, 3, 0, 5}},
                 botao);
    t->fechaGrade(grade, 5, 9);
    QGridLayout* g = grade.grade();

    struct Rotulo {
        const char* nome;
        const char* texto;
        QWidget* campo;
        Lugar lugar;
    };
    for (const Rotulo& r : {Rotulo{"LblCodigo", "Código", t->EdtCodigo, {0, 0, 1, 1}},
                            Rotulo{"LblCadastro", "Cliente Desde", t->DtCadastro, {0, 1, 1, 1}},
                            Rotulo{"LblNome", "Nome", t->EdtNome, {2, 0, 1, 3}},
                            Rotulo{"LblNumero", "Nº", t->EdtNumero, {2, 3, 1, 1}},
                            Rotulo{"LblCep", "Cep", t->EdtCep, {4, 0, 1, 1}},
                            Rotulo{"LblTelefone", "Telefones", t->CbxTelefone, {4, 1, 1, 2}},
                            Rotulo{"LblRamal", "Ramal", t->EdtRamal, {4, 3, 1, 1}},
                            Rotulo{"LblTipoTel", "Tipo", t->EdtTipoTel, {4, 4, 1, 1}},
                            Rotulo{"LblObservacao", "Observação", t->MmCliente, {6, 0, 1, 5}}}) {
        SCOPED_TRACE(r.nome);
        auto* l = d->findChild<QLabel*>(QString::fromLatin1(r.nome));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), QString::fromUtf8(r.texto));
        EXPECT_EQ(l->buddy(), r.campo);
        EXPECT_EQ(zv::cadastros::rotuloDe(r.campo), l);
        EXPECT_EQ(lugar(g, l), r.lugar);
        Lugar campo = r.lugar;
        ++campo.linha;
        EXPECT_EQ(lugar(g, r.campo), campo);
    }
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LblDtCadastro")), nullptr);
    EXPECT_EQ(lugar(g, t->RgPessoaD), (Lugar{0, 2, 2, 2}));
    EXPECT_EQ(lugar(g, t->CkbAtivosD), (Lugar{1, 4, 1, 1}));
    EXPECT_EQ(lugar(g, botao), lugar(g, t->EdtCep));
    EXPECT_EQ(lugar(g, t->SBtnTelefone), lugar(g, t->CbxTelefone));

    EXPECT_EQ(g->rowStretch(9), 1);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g->columnStretch(c), c < 5 ? 1 : 0) << c;
    EXPECT_EQ(t->MmCliente->minimumHeight(), t->MmCliente->fontMetrics().height() * 4);
}

// What the block wires where it creates its fields, the same on every role: a phone chosen shows
// its extension and kind (a new person's first phone is typed, never replaced by a choice); the name
// is trimmed on leaving it unless the role says otherwise; the phone list as wide as its place only
// where the role asks; the page emptied empties the phone list.
TEST_F(BlocoPessoa, TelefoneEscolhidoNomeAparadoELarguraDoTelefone)
{
    struct Caso {
        const char* nome;
        zv::cadastros::TDesenhoPessoa desenho;
        const char* nomeAoSair;
        int esticaTelefone;
    };
    const Caso casos[] = {
        {"padrão", {}, "Ana Souza", 0},
        {"sem aparar, telefone largo", {.telefoneLargo = true, .nomeAparado = false}, "  Ana Souza ", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaBloco* t = tela();
        QWidget* d = t->pagina();
        t->defineDesenho(c.desenho);
        t->criaCampos(d, {C::Nome, C::Telefone});
        zv::cadastros::TGradeCampos grade(d);
        t->poeCampos(grade, {{C::Nome, 0, 0, 2}, {C::Telefone, 1, 0, 2}, {C::Ramal, 1, 2}, {C::TipoTel, 1, 3}});

        t->EdtNome->setText(QStringLiteral("  Ana Souza "));
        QFocusEvent saida(QEvent::FocusOut);
        QCoreApplication::sendEvent(t->EdtNome, &saida);
        EXPECT_EQ(t->EdtNome->text(), QString::fromUtf8(c.nomeAoSair));

        QHBoxLayout* arranjo = nullptr;
        for (int i = 0; i < grade.grade()->count() && !arranjo; ++i)
            if (auto* h = qobject_cast<QHBoxLayout*>(grade.grade()->itemAt(i)->layout()); h && h->indexOf(t->CbxTelefone) >= 0)
                arranjo = h;
        ASSERT_NE(arranjo, nullptr);
        EXPECT_EQ(arranjo->stretch(arranjo->indexOf(t->CbxTelefone)), c.esticaTelefone);
        EXPECT_EQ(arranjo->indexOf(t->SBtnTelefone), 1);

        t->CbxTelefone->addItem(QStringLiteral("3333-0000"), QStringList{QStringLiteral("12"), QStringLiteral("Comercial")});
        t->CbxTelefone->addItem(QStringLiteral("99999-0000"), QStringList{QStringLiteral("34"), QStringLiteral("Celular")});
        t->Status = TFrmMdCadastro::Padrao;
        t->CbxTelefone->setCurrentIndex(1);
        Q_EMIT t->CbxTelefone->activated(1);
        EXPECT_EQ(t->EdtRamal->text(), QStringLiteral("34"));
        EXPECT_EQ(t->EdtTipoTel->text(), QStringLiteral("Celular"));
        t->Status = TFrmMdCadastro::Novo;
        t->CbxTelefone->setCurrentIndex(0);
        Q_EMIT t->CbxTelefone->activated(0);
        EXPECT_EQ(t->EdtRamal->text(), QStringLiteral("34"));

        t->LimpaCampos();
        EXPECT_EQ(t->CbxTelefone->count(), 0);
        EXPECT_TRUE(t->EdtRamal->text().isEmpty());
    }
}
