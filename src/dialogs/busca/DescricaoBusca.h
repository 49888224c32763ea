#pragma once
#include "dialogs/busca/OpcoesBusca.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// How one registry dialog searches: the pieces of its statement, appended in this order: the base,
// the status clause, the clause of the chosen mode, the further clauses, the ordering.
struct ConsultaRegistro {
    enum class Filtro {
        Nenhum,        // no condition ("Todos"); the mode's clause (an ordering) is still appended
        CodigoIgual,   // the code equals the text, bound as an integer
        CodigoPrefixo, // the code, as decimal text, begins with the text
        Nome,          // the name begins with the text, case and accents ignored (clausulaNome)
    };
    struct Modo {
        QString titulo;   // entry of CmbConsulta
        Filtro filtro;
        QString clausula; // with :Parametro where it takes the text
    };
    // A statement ready to run: its text and, where the mode takes the text, the value bound
    // to :Parametro.
    struct Montada {
        QString sql;
        bool temParametro = false;
        QVariant parametro;
    };

    QString base;
    QString ativos, inativos; // status clauses; empty where the status box filters nothing
    QList<Modo> modos;
    bool modoSoComTexto = false; // the mode's clause only when the text, trimmed, is not blank
    QString extras;              // further clauses (fixed when the dialog is created)
    QString ordem;
    QStringList titulos; // titles of the list's columns

    // The statement for the mode (index into `modos`, -1 or beyond: none), the filter text and the
    // status (0 all, 1 active, 2 inactive). Code prefixes and names bind the text followed by "%"
    // (the user's own "%" and "_" stay patterns); an equal code binds the trimmed text as an
    // integer, or a null (which matches nothing) when it is not a whole number.
    Montada monta(int modo, const QString& texto, int situacao) const;
    // The condition of a Nome mode over the column (zv::db::filtroTexto), bound to :Parametro.
    static QString clausulaNome(const QString& coluna);
    // Indices of the modes that take digits only.
    QList<int> modosCodigo() const;

    // The three-mode statement ("Todos", "Código", and the name mode `modoNome`): code and name of
    // `tabela` (under the condition `onde`, when given) listed as "Código" and `tituloNome`;
    // "Código" is a prefix of the code's digits, the name mode a folded prefix of the name; each
    // mode orders by its own column, "Todos" by the name.
    static ConsultaRegistro tresModos(const QString& tabela, const QString& codigo, const QString& nome,
                                      const QString& tituloNome, const QString& modoNome, const QString& onde = {});
};

// Everything that tells one registry search dialog from another: its name (objectName), look
// (captions, modes, status box, count), statement, and what a pick or Esc does to the caller's
// result. TFormBuscaRegistro shows any of them.
struct DescricaoBusca {
    QString nome;
    OpcoesBusca opcoes; // its modes and digit-only modes come from `consulta`
    ConsultaRegistro consulta;
    // A change of mode searches again keeping the text (otherwise the text is cleared).
    bool modoMantemTexto = false;
    std::function<void(int codigo)> escolhe; // loads the picked record into the caller's result
    std::function<void()> desiste;           // Esc in the filter box
};
