#pragma once
// Libraries the program loads on first use instead of linking them: each one linked in adds its
// loading (and that of the libraries behind it) to every start of the program, although only a
// few screens use it. The sources that use one keep its header for the types and constants and
// call its functions through a table of pointers filled here when it is first needed.
#include "platform/core/Erro.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

namespace zv {

class BibliotecaOpcional {
public:
    // `nome` without "lib" and suffix; `versoes` tried in order (a soname's version, then a shorter
    // one), the unversioned name last. `descricao` names it in the messages ("comunicação (libcurl)").
    BibliotecaOpcional(const QString& nome, const QStringList& versoes, const QString& descricao);

    // Why the library cannot be used; empty when it loaded and every function resolved.
    const QString& erro() const { return m_erro; }

    // Points `destino` at the library's function `funcao`; a missing one sets erro().
    template <typename T>
    void resolve(const char* funcao, T& destino)
    {
        destino = m_erro.isEmpty() ? reinterpret_cast<T>(m_lib.resolve(funcao)) : nullptr;
        if (!destino && m_erro.isEmpty())
            m_erro = QStringLiteral("A biblioteca de %1 instalada está incompleta: %2").arg(m_descricao, m_lib.errorString());
    }

    // The function table `T` of a library, filled once by `carrega` (its `erro` text empty when
    // every function resolved); throws zv::Erro with that text where the library cannot be used.
    template <typename T, T (*carrega)()>
    static const T& tabela()
    {
        static const T t = carrega();
        if (!t.erro.isEmpty())
            throw zv::Erro(t.erro);
        return t;
    }

private:
    QLibrary m_lib; // stays loaded for the life of the process
    QString m_descricao;
    QString m_erro;
};

} // namespace zv
