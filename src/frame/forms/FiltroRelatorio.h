#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

// The filter pieces every report screen is built from: the name-and-code picker, the guarded
// print button and the help item.

// A report screen's name-and-code picker over one of its combos. The entries are the names of a
// list (`Forma::Nome`, the code shown in a field beside it when the screen has one) or read
// "name | code" (`Forma::NomeCodigo`). "<<TODOS>>", when offered, is the last entry (or the first,
// where the screen puts it there, with its own text) and means no filter. The picker is a child
// of its combo: `TListaCodigos::de(combo)` finds it again.
class TListaCodigos : public QObject {
    Q_OBJECT
public:
    static const QString Todos; // "<<TODOS>>"

    enum class Forma { Nome, NomeCodigo };
    // What the list offers beyond its entries: no "<<TODOS>>" (nothing chosen after filling),
    // "<<TODOS>>" chosen after filling, or "<<TODOS>>" offered with nothing chosen.
    enum class OfereceTodos { Nao, Escolhido, NaoEscolhido };
    // Where the "every one" entry stands: after the entries or before them.
    enum class LugarTodos { Fim, Inicio };

    using Itens = QList<std::pair<QString, int>>;

    explicit TListaCodigos(QComboBox* combo, Forma forma = Forma::Nome);
    // A picker row at `linha` of `g`: its caption (the combo's buddy), an editable combo and its
    // code (read only, disabled), which the picker keeps showing.
    static TListaCodigos* monta(QWidget* pai, QGridLayout* g, int linha, const char* nomeRotulo, const QString& texto,
                                QLabel*& rotulo, const char* nomeCombo, QComboBox*& combo, const char* nomeCodigo,
                                QLineEdit*& codigo);
    // An editable "name | code" picker named `nome` (tooltip `dica`), typed in upper case
    // (digitacaoMaiuscula), whose fillings offer "<<TODOS>>" chosen.
    static TListaCodigos* criaEscolha(QWidget* pai, const char* nome, const QString& dica = {});
    // The picker of a combo; none when the combo has none.
    static TListaCodigos* de(const QComboBox* combo);

    // A field (a line edit or an editable combo) that shows the code of the chosen entry, empty
    // for "<<TODOS>>", an erased text or a typed one that names no entry (exactly, or else alike
    // but for case and accents). A
    // read-only combo lists the entries' codes in the same order at each filling and stands on
    // the chosen entry's code (on none without one).
    void mostraCodigoEm(QWidget* campo);
    // Leaving the combo with a text that names no entry turns it into "<<TODOS>>" (when offered)
    // and emits saiu().
    void normalizaAoSair();
    // Typing turns to upper case and drops the matching entries down; leaving normalises, unless
    // told not to (a box whose text naming no entry is refused later rather than turned into
    // "<<TODOS>>").
    void digitacaoMaiuscula(bool normalizaAoSair = true);
    // A text that names no entry becomes "<<TODOS>>" (when offered).
    void normaliza();
    // Leaving the box for one of these controls (clicked, or their Alt+letter pressed) keeps a text
    // that names no entry as typed, without saiu(): their step refuses it naming the box, rather
    // than run for "<<TODOS>>".
    void retemSaidaPara(const QList<QWidget*>& controles);
    // The focus is leaving the box for one of those controls with a text that names no entry: an
    // exit of the screen's own keeps the text too.
    bool retemASaida() const;
    // The text of the "every one" entry, where a screen spells it otherwise ("<<TODOS>>" unless
    // told), and its place (last unless told).
    void defineTodos(const QString& texto, LugarTodos lugar = LugarTodos::Fim)
    {
        m_todos = texto;
        m_lugarTodos = lugar;
    }

    // Replaces the entries (the combo's signals held meanwhile).
    void preenche(const Itens& itens, OfereceTodos todos);
    void preenche(const Itens& itens) { preenche(itens, m_todosPadrao); }
    // The same from any list of records with `codigo` and `nome`.
    template <class Lista>
    void preencheRegistros(const Lista& lista) { preencheRegistros(lista, m_todosPadrao); }
    template <class Lista>
    void preencheRegistros(const Lista& lista, OfereceTodos todos)
    {
        Itens itens;
        for (const auto& r : lista)
            itens.append({r.nome, r.codigo});
        preenche(itens, todos);
    }

    // The code of the chosen entry; none for "<<TODOS>>", an empty text or one that is no entry. In
    // the "name | code" form a name typed alone names the entry of that name.
    std::optional<int> codigo() const;
    // The code, or `semCodigo` when there is none (the screens' "every one" value).
    int codigoOu(int semCodigo) const { return codigo().value_or(semCodigo); }
    // The name of the chosen entry (empty without one).
    QString nome() const;
    // "<<TODOS>>" is chosen.
    bool todos() const;
    // The text names an entry or is "<<TODOS>>": a filter the screen can print with.
    bool valida() const;

    // Chooses the entry of a code (false when the list has none), the entry at a position of
    // the list (false when there is none), or "<<TODOS>>".
    bool escolhe(int codigo);
    bool escolhePosicao(int indice);
    void escolheTodos();

    QComboBox* combo() const { return m_combo; }

Q_SIGNALS:
    // The user left the combo (after a text naming no entry was turned into "<<TODOS>>").
    void saiu();
    // The entry the box names is another than when the list was filled or last announced: the
    // user picked one from the drop-down or from the matches while typing, or typed, erased or
    // cleared its text and left the box. Once per change, whichever way it was made: the lists that
    // depend on the choice reload on it.
    void mudou();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int indiceExato(const QString& texto) const;
    // "name | code" entries: the entry whose name a text typed alone names (zv::db::indiceIdentificado
    // over the names); -1 for none.
    int indiceDoNome(const QString& texto) const;
    // The entry the combo's text names: the current position where it shows that text (a choice
    // is held by its own code: two entries of one name, two sellers called alike, keep theirs),
    // otherwise the entry of exactly that text, else one alike but for case and accents
    // (zv::db::indiceIdentificado: of several, the smallest code); -1 for none.
    int indiceEscolhido() const;
    void atualizaCodigo();
    // What the box names now ("*" for "<<TODOS>>", the code, or empty) and the announcement of a
    // change of it.
    QString escolhaAtual() const;
    void anunciaSeMudou();
    QString m_anunciada;

    QComboBox* m_combo;
    Forma m_forma;
    QWidget* m_campoCodigo = nullptr;
    bool m_normalizaAoSair = false; // the exit is watched
    bool m_dentro = false;          // the focus is in the combo since its last exit
    QList<QPointer<QWidget>> m_retidos; // controls whose step refuses a text naming no entry
    void sai();
    OfereceTodos m_todosPadrao = OfereceTodos::Nao;
    QString m_todos = Todos;
    LugarTodos m_lugarTodos = LugarTodos::Fim;
};

// Why the filters cannot be printed: a warning and the field that takes the focus after it.
struct RecusaImpressao {
    QString mensagem;          // empty: the filters are fine
    QWidget* campo = nullptr;
};

// A picker's text must name one of its entries or "<<TODOS>>": otherwise `aviso`, its combo taking
// the focus (read as no code, a typed name that names nothing would print every one). With
// `vazioAceito` an erased text passes too, where the screen reads it as no filter.
RecusaImpressao exigeEscolha(const TListaCodigos* lista, const QString& aviso, bool vazioAceito = false);
// The first refusal of exigeEscolha over the pickers in order, each with the warning that names it.
RecusaImpressao exigeEscolhas(const QList<std::pair<QComboBox*, const char*>>& listas, bool vazioAceito = false);

// The code a field shows: none when it is empty or not a whole number.
std::optional<int> codigoDoCampo(const QLineEdit* campo);

// The screen's guarded print button (a child of the button). A run first asks `recusa` (when
// given) why the filters cannot be printed; a reason is shown as a warning, the field takes the
// focus and printing does not start. While `imprime` runs the button is disabled and another run
// does nothing; the button gets its state back whatever the outcome. A click runs it guarded (an error
// reaches the application-wide handler).
class TImpressaoGuardada : public QObject {
    Q_OBJECT
public:
    TImpressaoGuardada(QPushButton* botao, std::function<void()> imprime, std::function<RecusaImpressao()> recusa = {});
    // The guard of a button; none when the button has none.
    static TImpressaoGuardada* de(const QPushButton* botao);
    // One run, as a click makes it; false when it was refused or another run is under way.
    bool executa();

private:
    QPushButton* m_botao;
    std::function<void()> m_imprime;
    std::function<RecusaImpressao()> m_recusa;
    bool m_imprimindo = false;
};

// The screen's "Ajuda..." item (F1) opening help `contexto`, on the screen's pop-up menu
// (criaMenuAjuda) under the item name `nomeItem`. With `nosControles` the item is also the pop-up
// menu of every control of the screen, in place of the controls' own.
QMenu* ajudaRelatorio(QWidget* tela, int contexto, const char* nomeItem = "Ajuda1", bool nosControles = false);
