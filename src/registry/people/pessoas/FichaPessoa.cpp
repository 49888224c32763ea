/*
 * Builds the shared rows of the field tables and applies a row's reading rules to a control's
 * text. The block functions return separate vectors that junta joins into one table, and le passes
 * each text through lido before storing it.
 */
#include "people/pessoas/FichaPessoa.h"

#include "frame/util/FuncoesTexto.h"
#include "platform/text/CpfCnpj.h"

namespace zv::cadastros::ficha {

QString lido(const TCampoPessoa& c, const QString& texto)
{
    // Documento wins over Digitos when a row has both, and trimming comes last. With Digitos,
    // "12.345-678" is read as "12345678".
    QString r = c.regras & Documento ? zv::documento::caracteres(texto) : c.regras & Digitos ? SoDigitos(texto) : texto;
    return c.regras & Apara ? r.trimmed() : r;
}

using O = OrigemCampo;

TFicha endereco(const char* colunaNumero)
{
    return {{"EdtEndereco", O::Lista, "Endereço", campo::logradouro},
            {"EdtNumero", O::Lista, colunaNumero, campo::numero},
            {"EdtComplemento", O::Lista, "Complemento", campo::complemento},
            {"EdtCep", O::Lista, "CEP", campo::cep, Digitos},
            {"EdtBairro", O::Lista, "Bairro", campo::bairro}};
}

TFicha documentosFisica()
{
    // No column is named here: carrega fills such rows through the member, from the row already
    // read.
    return {{"MskCpf", O::Fisica, nullptr, campo::cpf, Documento},
            {"EdtIdentidade", O::Fisica, nullptr, campo::identidade},
            {"MskNascimento", O::Fisica, nullptr, campo::nascimento},
            {"EdtNaturalidade", O::Fisica, nullptr, campo::naturalidade}};
}

TFicha documentosJuridica()
{
    return {{"MskCgc", O::Juridica, nullptr, campo::cnpj, Documento},
            {"MskInscricao", O::Juridica, nullptr, campo::inscricao, Apara},
            {"EdtRazao", O::Juridica, nullptr, campo::razao},
            {"EdtContato", O::Juridica, nullptr, campo::contato},
            {"EdtTelContato", O::Juridica, nullptr, campo::telefoneContato},
            {"EdtRamalContato", O::Juridica, nullptr, campo::ramalContato}};
}

TFicha junta(std::initializer_list<TFicha> partes)
{
    TFicha r;
    // Order counts: le stores in table order, so of two rows with the same member the later one
    // stays.
    for (const TFicha& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

} // namespace zv::cadastros::ficha
