#include "platform/ui/Guarda.h"
#include "platform/ui/EdicaoCaixa.h"
#include "platform/ui/NavegacaoLista.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/Mensagens.h"
#include "platform/core/Erro.h"

namespace zv {
namespace {

void tratadorPadrao(QObject*, const std::exception& e)
{
    mensagens().erro(QStringLiteral("Erro: ") + mensagemDe(e));
}

TratadorErros& tratador()
{
    static TratadorErros t = tratadorPadrao;
    return t;
}

bool& tratando()
{
    static bool t = false;
    return t;
}

} // namespace

// An empty handler puts the standard one back: calling it would throw, and the error be lost.
void defineTratadorErros(TratadorErros t) { tratador() = t ? std::move(t) : TratadorErros(tratadorPadrao); }

void trataErro(QObject* origem, const std::exception& erro)
{
    // The handler itself may fail (a reconnection that fails again comes back here).
    try {
        tratador()(origem, erro);
    } catch (const std::exception& outro) {
        if (tratando())
            return;
        tratando() = true;
        try { tratador()(origem, outro); } catch (...) {}
        tratando() = false;
    } catch (...) {
    }
}

void trataErroDesconhecido(QObject* origem)
{
    trataErro(origem, Erro(QStringLiteral("Erro desconhecido.")));
}

Aplicacao::Aplicacao(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Every grid gives its open cell editor's text to its data before the user's next step.
    EdicaoGrades::instala();
    // Every box being typed in is settled before a step that leaves the focus in it.
    EdicaoCaixas::instala();
    // Every list reaches its real first and last rows, also one read a page at a time.
    NavegacaoListas::instala();
}

bool Aplicacao::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        trataErro(receptor, e);
    } catch (...) {
        trataErroDesconhecido(receptor);
    }
    return false;
}

} // namespace zv
