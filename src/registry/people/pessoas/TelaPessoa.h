#pragma once
#include "people/parametros/CadastroParametro.h"
#include "people/pessoas/RegistroPessoa.h"

#include <QString>

#include <initializer_list>

class QComboBox;
class QLineEdit;
class QToolButton;
class QVariant;

namespace zv::cadastros {
class TCidadesEstado;
}

// What the person-registry screens (creditors, carriers, professionals, doctors, branches) have
// in common: the code and name, the address with its state and city lists, the phones kept by
// the phone registry, the list page's wiring and the failure messages of a write. Each screen
// creates these fields on its own data page (their place and sizes are its own) and keeps its
// own rules.
class TFrmCdPessoa : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmCdPessoa(QWidget* parent = nullptr);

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

    // State, city and municipality code.
    zv::cadastros::TCidadesEstado* cidades() const { return m_cidades; }

    // --- Handlers ---
    void TBSheetMdCadastroConsultaEnter() override;
    // Orders the list by the clicked column (screens whose titles are clickable).
    virtual void DBGrid1TitleClick(int coluna);
    // Opens the phone registry on this person.
    void SBtnTelefoneClick();

protected:
    void MostraFalha(bool exclusao, const std::exception& erro) override;
    // The message when a delete fails ("Você não pode excluir …!").
    virtual QString falhaExclusao() const = 0;
    // After every listing: the visible columns, their titles and order.
    virtual void ajustaColunasLista() {}

    // The list page: the print page hidden, the key "Código", the rights under `permissao`, the
    // columns fitted after every listing and, with `titulosClicaveis`, ordered by a title click.
    void ligaLista(const QString& permissao, bool titulosClicaveis = true);

    // Field builders, each at its place in the data page's creation order (the tab order).
    // The code: read-only, filled by the screen.
    void criaCodigo(QWidget* pagina);
    // The state, the city list (a city outside it may be typed) and the hidden municipality code.
    void criaEstadoCidade(QWidget* pagina);
    // The phone list (with `digitavel` a phone may be typed in it), its extension, with `comTipo`
    // its kind, and the phone registry's button.
    void criaTelefones(QWidget* pagina, bool digitavel, bool comTipo);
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

    // Runs `sql` for the person (bound as :CDPESSOA) and shows its first row's columns in
    // `campos`, `data` as a date; all emptied when there is no row.
    void mostraLinha(const QString& sql, const QVariant& codigo, std::initializer_list<QLineEdit*> campos,
                     QLineEdit* data = nullptr);
    // The natural person's CPF, identity, birth date and birthplace; the legal person's CNPJ,
    // state registration, company name, contact, contact phone and its extension (for mostraLinha).
    static QString sqlFisica();
    static QString sqlJuridica();
    // False, with a message, for a column the list cannot be ordered by (the memo).
    bool colunaOrdenavel(int coluna);
    // Returning to the list while editing: what is being typed stays, the list is read again.
    // True when it did.
    bool releListaEmEdicao();

    bool m_imprimeLista = true; // the list page's print button is on
    zv::cadastros::TCidadesEstado* m_cidades = nullptr;
};
