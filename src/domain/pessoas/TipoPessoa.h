#pragma once
#include <QString>
#include <QStringList>
#include <initializer_list>

// The role of a person (column Ser of Pessoa, one letter).
enum TTipoPessoa {
    tpCliente,
    tpFuncionario,
    tpFornecedor,
    tpFabricante,
    tpCartao,
    tpFilial,
    tpTransportador,
    tpCredor,
    tpPaciente,
};

// A set of roles: the filter of the person look-ups.
class TTiposPessoas {
public:
    TTiposPessoas() = default;
    TTiposPessoas(std::initializer_list<TTipoPessoa> tipos)
    {
        for (TTipoPessoa t : tipos)
            inclui(t);
    }
    void inclui(TTipoPessoa t) { m_bits |= 1u << t; }
    bool contem(TTipoPessoa t) const { return (m_bits & (1u << t)) != 0; }
    bool vazio() const { return m_bits == 0; }

private:
    unsigned m_bits = 0;
};

namespace zv::dominio {

// The letter written for a role: "C", "U", "F", "P", "T" or "I"; empty for the roles without a
// letter of their own on write (maker, creditor, patient).
QString letraTipoPessoa(TTipoPessoa tipo);
// The role of a stored letter, tested in the order "T", "F", "P", "U", "C", "I"; any other letter
// (creditors "D", agreements "V" …) gives tpCliente.
TTipoPessoa tipoPessoaDaLetra(const QString& letra);
// The letters of a set in the order customer, employee, carrier, supplier, maker, card
// administrator, branch (supplier and maker both give "F"); creditor and patient add nothing.
QStringList letrasTiposPessoas(const TTiposPessoas& tipos);

} // namespace zv::dominio
