#pragma once
#include "people/parametros/CadastroParametro.h"
#include "people/pessoas/DesenhoPessoa.h"
#include "people/pessoas/FichaPessoa.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "people/pessoas/RegistroPessoa.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QVariant;
class TGrupoOpcoes;
struct TEnderecoCEP;

namespace zv::cadastros {
class TCidadesEstado;
class TGradeCampos;
}

// What the person-registry screens (creditors, carriers, suppliers, professionals, doctors,
// branches) have in common: the person block (code, name, kind, documents, address with its state
// and city lists, phones kept by the phone registry, e-mails, memo), the list page's wiring and
// the failure messages of a write. Each screen creates these fields on its own data page (their
// place and sizes are its own) and keeps its own rules.
//
// A screen that hands its field table to `defineFicha` gets the rest once, here: the load of a
// record into the page, the read of the page into its TDados*, and the save chain — ValidaCampos
// (verify → required → duplicate → SPED question), Salva and Exclui — over the hooks below. Such a
// screen adds only its own fields, its layout and its hooks.
class TFrmCdPessoa : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmCdPessoa(QWidget* parent = nullptr);

    // --- List page (null on the screens without them) ---
    TGrupoOpcoes* RgPessoa = nullptr;   // the kind filter: all, natural, legal
    TGrupoOpcoes* RGAtvInatv = nullptr; // "Situação": "Todos", "Ativos", "Inativos"
    QLabel* LblListados = nullptr;      // the count of the rows listed

    // --- Data page ---
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtNome = nullptr;
    QLineEdit* EdtEndereco = nullptr;
    QLineEdit* EdtComplemento = nullptr;
    QLineEdit* EdtBairro = nullptr;
    QComboBox* CbxEstado = nullptr;
    QComboBox* CbxCidade = nullptr;
    QLineEdit* EdtCdMunicipio = nullptr; // hidden
    QLineEdit* EdtCep = nullptr;
    QLineEdit* EdtEmail = nullptr;
    QComboBox* CbxTelefone = nullptr;
    QLineEdit* EdtRamal = nullptr;
    QLineEdit* EdtTipoTel = nullptr; // none on the screens that do not show the phone's kind
    QToolButton* SBtnTelefone = nullptr;
    QDateEdit* DtCadastro = nullptr;
    TGrupoOpcoes* RgPessoaD = nullptr; // the kind: natural (0), legal (1)
    QCheckBox* CkbAtivosD = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtHomePage = nullptr;
    QLineEdit* EdtMail = nullptr;
    QPlainTextEdit* MmCliente = nullptr;
    QLineEdit* MskCpf = nullptr;
    QLineEdit* EdtIdentidade = nullptr;
    QLineEdit* MskNascimento = nullptr;
    QLineEdit* EdtNaturalidade = nullptr;
    QLineEdit* MskCgc = nullptr;
    QLineEdit* MskInscricao = nullptr;
    QLineEdit* EdtRazao = nullptr;
    QLineEdit* EdtContato = nullptr;
    QLineEdit* EdtTelContato = nullptr;
    QLineEdit* EdtRamalContato = nullptr;

    // State, city and municipality code.
    zv::cadastros::TCidadesEstado* cidades() const { return m_cidades; }

    // --- Handlers ---
    // Every activation of the window: on the list page ativaLista; on the data page the phones
    // again from the phone registry (while editing, what is typed stays).
    void FormActivate() override;
    // A new person: the name takes the focus.
    void BtnMdNovoClick() override;
    void TBSheetMdCadastroConsultaEnter() override;
    // Orders the list by the clicked column (screens whose titles are clickable).
    virtual void DBGrid1TitleClick(int coluna);
    // Opens the phone registry on this person.
    void SBtnTelefoneClick();

protected:
    // The list page when the window is activated: the search field focused, "%" typed (which lists
    // every row) and selected.
    virtual void ativaLista();
    // The end of the first showing: "%" in the search field (without listing twice), the list
    // read, the text selected and focused.
    void listaTudo();

    // --- The field table and the save chain (screens that define a table) ---
    // The role's table; its required fields are marked at once.
    void defineFicha(zv::cadastros::TFicha ficha);
    // Shows the list's current record (mostraRegistro), then keeps the copy a change saves against:
    // the page in its writer's form (copiaDaPagina) and the stored values of those columns.
    void CarregaCampos() final;
    // The record shown: carregaFicha, registration date, state and city, kind, active,
    // carregaProprios, then the phones.
    virtual void mostraRegistro();
    // The record the page holds in its writer's form (copiaGravada of the page's TDados*); none on a
    // screen that saves no copy.
    virtual std::optional<zv::cadastros::TCopiaPessoa> copiaDaPagina() const;
    // The role's copy of a person's data, in the form its save writes it (its Gravacao's `copia`).
    virtual zv::cadastros::TCopiaPessoa copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const;
    // The copy kept when the record was shown (none before or when it could not be taken).
    const std::optional<zv::cadastros::TCopiaCarregadaPessoa>& copiaCarregada() const { return m_copia; }
    // The code and the table's fields of the list's current record (the natural or legal row read
    // by its kind).
    void carregaFicha();
    // The data page emptied, the phone list's items (the person shown's phones) too.
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    // A new person: active (locked), its first phone typed here (m_telefoneNaInclusao), kind
    // `especie` (-1 none), the proposed code, today as registration and birth date (where the page
    // has those fields).
    void novaPessoa(int especie);
    // What the page holds now, read through the table into the role's TDados*.
    std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> dadosDigitados() const;
    // The natural or legal row carregaFicha read for the record shown.
    const zv::cadastros::TDadosCadastroPessoa& linhasCarregadas() const { return m_linhas; }

    // Hooks of the chain, in order. The role's TDados* (derived from TDadosCadastroPessoa).
    virtual std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> novosDados() const;
    // The role's own fields into `d`.
    virtual void leProprios(zv::cadastros::TDadosCadastroPessoa& d) const { Q_UNUSED(d); }
    // After the table's fields are shown.
    virtual void carregaProprios() {}
    // The kind of the list's current record ("F" natural, else legal): its column "Existir".
    virtual QString especieCarregada() const;
    // The address as the page holds it (by default the municipality list's block; a screen with
    // a free-text city gives its own).
    virtual zv::cadastros::TEnderecoPessoa enderecoDaPagina() const;
    // The role's checks before the required fields (after them with m_obrigatoriosPrimeiro).
    virtual zv::cadastros::TRespostaPessoa verificaPapel(zv::cadastros::TDadosCadastroPessoa& d);
    // The required fields (the marked ones, unless m_obrigatoriosNoPapel); false stops the save.
    virtual bool confereObrigatorios(const zv::cadastros::TDadosCadastroPessoa& d);
    // A question on another person with the same document (default No; No stops the save, the name
    // focused on the data page).
    virtual std::optional<QString> perguntaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d);
    // After the answer to that question (`segue`: Yes): a No returns to the data page; the name
    // takes the focus.
    virtual void aposPerguntaDuplicidade(bool segue);
    // Another person of the role with the same document.
    virtual zv::cadastros::TRespostaPessoa recusaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d);
    // The SPED guard of a change of CNPJ (warning, then question: Yes keeps the CNPJ of before).
    virtual zv::cadastros::pessoas::TGuardaSped guardaSped(const zv::cadastros::TDadosCadastroPessoa& d);
    // Yes to the SPED question: the document of before back into `d` and its field (the CNPJ).
    virtual void restauraDocumento(zv::cadastros::TDadosCadastroPessoa& d);
    // The role's last check, after the SPED guard.
    virtual zv::cadastros::TRespostaPessoa verificaFinal(zv::cadastros::TDadosCadastroPessoa& d);
    // Creates or changes the person with its role row (every screen with a table gives it).
    virtual zv::cadastros::TRespostaPessoa grava(zv::cadastros::TDadosCadastroPessoa& d);
    // A failed write ends the edit (browse mode, the list read again) instead of keeping it.
    virtual bool falhaEncerraEdicao() const { return false; }
    // Whether the person may be deleted at all, checked before the question (its own message).
    virtual bool podeExcluir(int codigo) { Q_UNUSED(codigo); return true; }
    // The delete's question (defineExclusao), the delete and what follows it (`ok`: done).
    virtual QString perguntaExclusao() const { return m_perguntaExclusao; }
    virtual zv::cadastros::TRespostaPessoa excluiPapel(int codigo);
    virtual void aposExclusao(bool ok) { Q_UNUSED(ok); }

    // Runs a role's delete; a person another station deleted meanwhile (zv::db::CopiaVencida) is
    // said so and the list read again: none then.
    std::optional<zv::cadastros::TRespostaPessoa> excluiSeAinda(const std::function<zv::cadastros::TRespostaPessoa()>& exclui);

    void MostraFalha(bool exclusao, const std::exception& erro) override;
    // The message when a delete fails ("Você não pode excluir …!", defineExclusao).
    virtual QString falhaExclusao() const { return m_falhaExclusao; }
    // The role's texts of a delete: its question and the message when it fails.
    void defineExclusao(const QString& pergunta, const QString& falha)
    {
        m_perguntaExclusao = pergunta;
        m_falhaExclusao = falha;
    }
    // After every listing: the visible columns, their titles and order.
    virtual void ajustaColunasLista() {}

    // The list page: the print page hidden, the key "Código", the rights under `permissao`, the
    // columns fitted after every listing and, with `titulosClicaveis`, ordered by a title click.
    void ligaLista(const QString& permissao, bool titulosClicaveis = true);

    // The list page's filters side by side below the search line and, when given, the count of
    // the rows listed below the grid.
    void poeFiltrosLista(std::initializer_list<QWidget*> filtros, QLabel* listados = nullptr);
    // Creates LblListados on the list page: `prefixo` and the count of the rows listed, written
    // again after every listing (contaListados).
    void criaListados(const QString& prefixo);
    void contaListados();

    // --- The person block (BlocoPessoa.cpp) ---
    // The role's description of its block; set before criaCampos.
    void defineDesenho(zv::cadastros::TDesenhoPessoa desenho);
    // Creates the block's `campos` on `pagina` in that order. The creation order is the data page's
    // tab order: a screen creates its own fields between two calls, where they belong.
    void criaCampos(QWidget* pagina, std::initializer_list<zv::cadastros::CampoBloco> campos);
    // Lays out the block's fields in the data page's grid at the role's places, each below its
    // caption; the CEP gets `aoLadoDoCep` (its look-up button) beside it, the phone list its
    // registry's button.
    void poeCampos(zv::cadastros::TGradeCampos& grade, std::initializer_list<zv::cadastros::TLugarBloco> lugares,
                   QWidget* aoLadoDoCep = nullptr);
    // The grid's last touches: the memo four lines high, grid row `linhaElastica` takes the spare
    // height and the first `colunas` columns share the width.
    void fechaGrade(zv::cadastros::TGradeCampos& grade, int colunas, int linhaElastica);
    // The block's field (null when the role has none).
    QWidget* campoBloco(zv::cadastros::CampoBloco campo) const;

    // The block's pieces, which criaCampos uses.
    // The code: never editable, filled by the screen, 8 characters wide.
    void criaCodigo(QWidget* pagina);
    // The phone list (with `digitavel` a phone may be typed in it), its extension, with `comTipo`
    // its kind, and the phone registry's button; a phone chosen shows its extension and kind
    // (mostraTelefoneEscolhido), the button opens the registry (SBtnTelefoneClick).
    void criaTelefones(QWidget* pagina, bool digitavel, bool comTipo);
    // The memo (MmCliente): Tab moves on, Enter makes a new line while it has the focus.
    void criaObservacao(QWidget* pagina);
    // Ties state, city and municipality code: a new state empties the city and its code.
    void ligaCidades();
    // The state list read again, with `nenhum` none chosen.
    void preencheEstados(bool nenhum = true);

    // The phones are kept by the phone registry: reachable while browsing only.
    void travaTelefones(bool habilita);
    // A new person's first phone is typed here.
    void liberaPrimeiroTelefone();
    // Shows the chosen phone's extension and kind (not while a new person's phone is typed).
    void mostraTelefoneEscolhido();
    // Back from the phone registry: its phones again (while editing, what is typed stays).
    void recarregaTelefones();

    // What the save reads: the address as typed (`numero` the number field, none on some screens;
    // the city trimmed with `aparaCidade`), whether the city typed is one of the list's (case
    // ignored), and the first phone typed for a new person.
    zv::cadastros::TEnderecoPessoa enderecoDigitado(QLineEdit* numero, bool aparaCidade) const;
    bool cidadeDaLista(bool aparaCidade) const;
    zv::cadastros::TTelefonePessoa telefoneDigitado() const;
    // The address of the typed CEP through `busca` (the internet reachable and a CEP typed); false
    // when there is none, the CEP focused and "CEP não encontrado." shown when the look-up found none.
    bool enderecoDoCep(const std::function<void(const QString&, TEnderecoCEP&)>& busca, TEnderecoCEP& endereco);

    // "Não contribuinte" (the legal person's mark that it is no ICMS taxpayer despite its state
    // registration) is unlocked by a change of the state registration typed while editing, not by
    // one shown (m_preenchendo).
    void ligaNaoContribuinte(QCheckBox* naoContribuinte);

    // The data page's field named `objeto`.
    QWidget* campoFicha(const char* objeto) const;
    // False, with a message, for a column the list cannot be ordered by (the memo).
    bool colunaOrdenavel(int coluna);
    // Returning to the list while editing: what is being typed stays, the list is read again.
    // True when it did.
    bool releListaEmEdicao();

    bool m_imprimeLista = true; // the list page's print button is on
    bool m_obrigatoriosPrimeiro = false; // the required fields are checked before verificaPapel
    bool m_obrigatoriosNoPapel = false;  // verificaPapel holds the required fields: no marked-field check
    bool m_cidadeAparada = false;        // the city typed is read trimmed
    bool m_telefoneNaInclusao = true;    // a new person's first phone is typed on the data page
    bool m_preenchendo = false;          // false while a row is being shown
    zv::cadastros::TCidadesEstado* m_cidades = nullptr;

private:
    QString m_prefixoListados;
    QString m_perguntaExclusao;
    QString m_falhaExclusao;
    void criaCidade(QWidget* pagina);
    // The masks, the hidden municipality code and the minimum widths of a field just created.
    void acabaCampo(zv::cadastros::CampoBloco campo);
    // The description's length or tooltip of a field, `padrao` when it gives none.
    int tamanhoBloco(zv::cadastros::CampoBloco campo, int padrao) const;
    QString dicaBloco(zv::cadastros::CampoBloco campo, const QString& padrao = {}) const;

    zv::cadastros::TDesenhoPessoa m_desenho;
    zv::cadastros::TFicha m_ficha;
    zv::cadastros::TDadosCadastroPessoa m_linhas; // the rows of the record shown
    std::optional<zv::cadastros::TCopiaCarregadaPessoa> m_copia; // the record as shown and as stored then
    QString m_motivoSemCopia; // why the record shown has no copy (its load could not take it)
    std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> m_dados; // what the checks passed on to the save
};
