#include "domain/pessoas/Pessoa.h"

#include "domain/pessoas/NegTelefone.h"

void TPessoa::setCPF_CNPJ(const QString& v)
{
    // Blanks and control characters (code 32 and below) go at both ends.
    qsizetype ini = 0;
    qsizetype fim = v.size();
    while (ini < fim && v.at(ini).unicode() <= 32)
        ++ini;
    while (fim > ini && v.at(fim - 1).unicode() <= 32)
        --fim;
    m_CPF_CNPJ = v.mid(ini, fim - ini);
}

const QList<TTelefone>& TPessoa::telefones()
{
    if (!m_telefones)
        m_telefones = TNegTelefone::GetTelefones(m_codigo);
    return *m_telefones;
}
