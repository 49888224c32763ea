#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zv {

// Every message box and question of the program goes through this service: in the program it
// shows Qt message boxes; in tests a recorder keeps the texts and answers from a script.
class Mensagens {
public:
    enum class Tipo { Informacao, Aviso, Erro, Pergunta, ErroRepetir };
    // The buttons of a question; the default one is what Enter answers.
    enum class Botao { Sim, Nao, Cancelar };
    virtual ~Mensagens() = default;

    // Plain message with an OK button.
    virtual void mostra(Tipo tipo, const QString& texto, const QString& titulo = {}) = 0;
    // Yes/No question ("Deseja …?") with Yes as the default button; true for Yes.
    virtual bool pergunta(const QString& texto, const QString& titulo = {}) = 0;
    // Yes/No question with the given default button: questions whose Yes destroys or risks data
    // (deleting, saving a duplicate, leaving the program) default to No.
    virtual bool perguntaPadrao(const QString& texto, Botao padrao, const QString& titulo = {});
    // Yes/No/Cancel question; Esc answers Cancel.
    virtual Botao perguntaCancela(const QString& texto, Botao padrao = Botao::Sim, const QString& titulo = {});
    // Error with a single Retry button (the application-wide handler); true when Retry was pressed.
    virtual bool erroRepetir(const QString& texto) = 0;
    // A question between two named answers ("Valor" or "Quantidade"), the first the default one and
    // Esc the second; true for the first. Without buttons of its own it is a Yes/No question.
    virtual bool escolhe(const QString& texto, const QString& primeira, const QString& segunda, const QString& titulo = {});
    // A question between two named answers and "Cancelar" ("Deste", "Todos", "Cancelar"): Sim for the
    // first, Nao for the second, Cancelar (also Esc) for the third; `padrao` is what Enter answers.
    // Without buttons of its own it is a Yes/No/Cancel question.
    virtual Botao escolheCancela(const QString& texto, const QString& primeira, const QString& segunda, Botao padrao,
                                 const QString& titulo = {});

    void informa(const QString& texto) { mostra(Tipo::Informacao, texto); }
    void avisa(const QString& texto) { mostra(Tipo::Aviso, texto); }
    void erro(const QString& texto) { mostra(Tipo::Erro, texto); }

    static Mensagens& atual();
    // Replaces the service (tests); returns the previous one.
    static std::unique_ptr<Mensagens> troca(std::unique_ptr<Mensagens> nova);
};

inline Mensagens& mensagens() { return Mensagens::atual(); }

// The program's implementation over QMessageBox. While a box is up, Enter is not turned into Tab.
// A question is not answered by a key that types text (a letter, a digit, a space, without Alt) nor
// by a key held down: only by Enter, Esc, Alt with the underlined letter, Tab and Enter, the mouse.
class MensagensQt : public Mensagens {
public:
    void mostra(Tipo tipo, const QString& texto, const QString& titulo = {}) override;
    bool pergunta(const QString& texto, const QString& titulo = {}) override;
    bool perguntaPadrao(const QString& texto, Botao padrao, const QString& titulo = {}) override;
    Botao perguntaCancela(const QString& texto, Botao padrao = Botao::Sim, const QString& titulo = {}) override;
    bool erroRepetir(const QString& texto) override;
    bool escolhe(const QString& texto, const QString& primeira, const QString& segunda, const QString& titulo = {}) override;
    Botao escolheCancela(const QString& texto, const QString& primeira, const QString& segunda, Botao padrao,
                         const QString& titulo = {}) override;
};

// A one-line text asked in a small input box (Enter confirms it: the Enter-to-Tab filter is off
// while the box is up); none when cancelled. Screens keep it behind their own test seam.
std::optional<QString> pedeTextoNaTela(QWidget* pai, const QString& titulo, const QString& rotulo);

} // namespace zv
