/*
 * Finds and starts an external text editor or calculator. The choice is made afresh at each call:
 * the name configured in the ini file is resolved first, and the built-in list is tried only when
 * no name is set. The path found goes to a replaceable executor or, without one, to QProcess, and
 * each failure ends in a message to the user.
 */
#include "frame/shell/Acessorios.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Pastas.h"
#include "platform/ui/Mensagens.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Acessorios {

namespace {

// Holds the replacement starter; while it is empty, abre() uses QProcess.
std::function<bool(const QString&)>& executorAcessorio()
{
    static std::function<bool(const QString&)> e;
    return e;
}

QString chaveAcessorio(Tipo tipo) { return tipo == Tipo::BlocoDeNotas ? QStringLiteral("BlocoDeNotas") : QStringLiteral("Calculadora"); }

QString configurado(Tipo tipo) { return LeIniQuillon(QStringLiteral("ACESSORIOS"), chaveAcessorio(tipo)).trimmed(); }

// A bare name is looked up on the PATH; a path must be an executable file.
QString localiza(const QString& programa)
{
    if (programa.isEmpty())
        return {};
    // The slash separates the two cases: "kcalc" is searched on the PATH, while "tools/calc" is
    // taken from the program folder. An absolute path passes through absoluteFilePath() unchanged.
    if (!programa.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(programa);
    const QFileInfo arquivo(QDir(zv::pastas::programa()).absoluteFilePath(programa));
    return arquivo.isFile() && arquivo.isExecutable() ? arquivo.absoluteFilePath() : QString();
}

} // namespace

QStringList padroes(Tipo tipo)
{
    if (tipo == Tipo::BlocoDeNotas)
        return {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"), QStringLiteral("kwrite"),
                QStringLiteral("mousepad"), QStringLiteral("pluma"), QStringLiteral("xed"), QStringLiteral("featherpad"),
                QStringLiteral("leafpad")};
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"), QStringLiteral("mate-calc"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("qalculate-qt"), QStringLiteral("speedcrunch"), QStringLiteral("xcalc")};
}

QString escolhe(Tipo tipo)
{
    const QString nome = configurado(tipo);
    // A configured name that cannot be found gives an empty answer and does not fall back to the
    // usual programs, so that abre() can report the wrong setting.
    if (!nome.isEmpty())
        return localiza(nome);
    for (const QString& padrao : padroes(tipo))
        if (const QString caminho = localiza(padrao); !caminho.isEmpty())
            return caminho;
    return {};
}

void abre(Tipo tipo)
{
    const bool notas = tipo == Tipo::BlocoDeNotas;
    const QString programa = escolhe(tipo);
    if (programa.isEmpty()) {
        // The setting is read again because an empty path alone does not tell a configured program
        // that is missing from a computer with none of the usual ones.
        const QString nome = configurado(tipo);
        if (!nome.isEmpty())
            zv::mensagens().avisa(QStringLiteral("O programa \"%1\", indicado em Quillon.ini para %2, não foi encontrado neste "
                                                 "computador.")
                                      .arg(nome, notas ? QStringLiteral("o bloco de notas") : QStringLiteral("a calculadora")));
        else if (notas)
            zv::mensagens().avisa(QStringLiteral("Nenhum bloco de notas foi encontrado neste computador. Instale um editor de "
                                                 "texto ou indique o programa em Quillon.ini, seção [ACESSORIOS]."));
        else
            zv::mensagens().avisa(QStringLiteral("Nenhuma calculadora foi encontrada neste computador. Instale uma calculadora "
                                                 "ou indique o programa em Quillon.ini, seção [ACESSORIOS]."));
        return;
    }
    // The path is passed as the program with an empty argument list, so spaces in it do not split
    // it.
    const bool iniciou = executorAcessorio() ? executorAcessorio()(programa) : QProcess::startDetached(programa, {});
    if (!iniciou)
        zv::mensagens().avisa(QStringLiteral("Não foi possível abrir o programa \"%1\".").arg(programa));
}

// An empty function brings back the QProcess start.
void defineExecutor(std::function<bool(const QString&)> e) { executorAcessorio() = std::move(e); }

} // namespace Acessorios
