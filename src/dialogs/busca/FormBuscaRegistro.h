#pragma once
#include "dialogs/busca/FormBusca.h"

#include <QList>
#include <QString>
#include <QStringList>

// How one registry dialog searches: the pieces of its statement, appended in this order: the base,
// the status clause, the clause of the chosen mode, the further clauses, the ordering.
struct ConsultaRegistro {
    enum class Filtro {
        Nenhum,        // no condition ("Todos"); the mode's clause (an ordering) is still appended
        CodigoIgual,   // the code equals the text, bound as an integer
        CodigoPrefixo, // the code, as decimal text, begins with the text
        Nome,          // the folded name begins with the folded text
    };
    struct Modo {
        QString titulo;   // entry of CmbConsulta
        Filtro filtro;
        QString clausula; // with :Parametro where it takes the text
    };

    QString base;
    QString ativos, inativos; // status clauses; empty where the status box filters nothing
    QList<Modo> modos;
    bool modoSoComTexto = false; // the mode's clause only when the text, trimmed, is not blank
    QString extras;              // further clauses (fixed when the dialog is created)
    QString ordem;
    QStringList titulos; // titles of the list's columns

    // The three-mode statement ("Todos", "Código", and the name mode `modoNome`): code and name of
    // `tabela` (under the condition `onde`, when given) listed as "Código" and `tituloNome`;
    // "Código" is a prefix of the code's digits, the name mode a folded prefix of the name; each
    // mode orders by its own column, "Todos" by the name.
    static ConsultaRegistro tresModos(const QString& tabela, const QString& codigo, const QString& nome,
                                      const QString& tituloNome, const QString& modoNome, const QString& onde = {});
};

// A registry search dialog described by its statement: the customer, supplier, cost-centre,
// customer-type, group, subgroup, region, agreement and doctor dialogs differ only in their
// ConsultaRegistro, their captions and options, and the rules operation that loads the pick.
//
// Name and description filters compare case- and accent-insensitively; the user's own "%" and "_"
// stay LIKE patterns. An equality code filter whose text is not a whole number lists nothing.
class TFormBuscaRegistro : public TFormBusca {
    Q_OBJECT
protected:
    // `opcoes.modos` and `modosCodigo` come from `consulta`.
    TFormBuscaRegistro(QWidget* pai, Opcoes opcoes, ConsultaRegistro consulta);

    void MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao) override;
    QStringList titulos() const override { return m_consulta.titulos; }

private:
    static Opcoes comModos(Opcoes opcoes, const ConsultaRegistro& consulta);

    ConsultaRegistro m_consulta;
};
