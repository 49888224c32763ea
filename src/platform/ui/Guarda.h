#pragma once
#include <QApplication>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace zv {

// The application-wide handler of errors that no screen caught.
using TratadorErros = std::function<void(QObject* origem, const std::exception& erro)>;
void defineTratadorErros(TratadorErros tratador);
void trataErro(QObject* origem, const std::exception& erro);
void trataErroDesconhecido(QObject* origem);

// Runs a slot body so that no exception leaves it: an uncaught error reaches the handler.
template <typename F>
void protege(QObject* origem, F&& corpo) noexcept
{
    try {
        std::forward<F>(corpo)();
    } catch (const std::exception& e) {
        trataErro(origem, e);
    } catch (...) {
        trataErroDesconhecido(origem);
    }
}

// Wraps a callable for connect(): connect(b, &QPushButton::clicked, this, guardado(this, [=]{ … })).
template <typename F>
auto guardado(QObject* origem, F corpo)
{
    return [origem, corpo = std::move(corpo)](auto&&... args) mutable noexcept {
        protege(origem, [&] {
            // Signal arguments the body does not take are dropped.
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                corpo(std::forward<decltype(args)>(args)...);
            else
                corpo();
        });
    };
}

// The program's application object: the last line of defence, every event delivery guarded; it
// installs the grids' cell-editor hook (EdicaoGrade.h) and the boxes' (EdicaoCaixa.h).
class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

} // namespace zv
