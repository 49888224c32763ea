#pragma once
#include "pessoas/DAOEndereco.h"

// Rules of addresses: forward to TDAOEndereco; the main address comes back cleaned for documents.
class TNEGEndereco {
public:
    // The main address with street, complement, district and city cleaned: "&", "<", ">" and
    // apostrophes become blanks, accented letters plain letters, double quotes "&quot;".
    static TEndereco GetEnderecoPrincipal(int cdPessoa);
    static std::optional<TEndereco> GetEnderecoEntrega(int cdPessoa) { return TDAOEndereco::GetEnderecoEntrega(cdPessoa); }
    static double GetTaxaEntrega(int cdBairro) { return TDAOEndereco::GetTaxaEntrega(cdBairro); }
    static int GetCdBairro(const QString& dsBairro) { return TDAOEndereco::GetCdBairro(dsBairro); }
    static int GetCdMunicipio(const QString& dsCidade) { return TDAOEndereco::GetCdMunicipio(dsCidade); }
    static void AlteraEnderecoPrincipal(const TEndereco& Endereco) { TDAOEndereco::AlteraEnderecoPrincipal(Endereco); }
    static void SalvaEnderecoEntrega(const TEndereco& Endereco, bool overWrite);
    // Checks the fields an address needs; false with the message of the first missing one.
    static bool ValidaCamposEndereco(const TEndereco& Endereco, QString& mensagemErro);
};
