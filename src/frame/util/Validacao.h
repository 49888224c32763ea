#pragma once
#include "frame/util/InscricaoEstadual.h"

#include <QString>

// Checks of Brazilian document numbers before a record is saved. All are pure except
// ValidaModeloDocumento and ValidaDocumento, which show a warning.

// True when both check digits of the 11-character CPF match. Any other length answers false; a
// character that is not a digit throws zv::Erro. Repeated-digit numbers are accepted (stores use
// them as placeholders).
bool ValidaCPF(const QString& cpf);

// The base followed by its two check digits: a 9-digit CPF base or a 12-character CNPJ base
// (digits, or capital letters in an alphanumeric CNPJ). Any other length throws zv::Erro
// "Número inválido"; an invalid character throws zv::Erro too.
QString CalculaDigitosCPFCNPJ(const QString& base);

// Modulo-11 check digit with weights 2 to 9 from the last digit: 11 minus the remainder when that
// is 2 to 9, otherwise "1". A character that is not a digit throws zv::Erro.
QString DigitoModulo11(const QString& texto);

// Unless `pular` is 1, a model code other than S, 01, 1B, 02, 2D, 2E, 04, 18, 55 and 49 shows a
// warning and answers false.
bool ValidaModeloDocumento(const QString& modelo, int pular);

// The document validator: checks a CPF, a CNPJ, a state registration (the UF as complement) or a
// GTIN product barcode and keeps the reason of a failure.
class ValidadorDocumento {
public:
    enum Tipo { CPF = 0, CNPJ = 1, InscricaoEstadual = 3, GTIN = 9 };

    void setTipo(int tipo) { m_tipo = tipo; }
    int tipo() const { return m_tipo; }
    void setDocumento(const QString& documento) { m_documento = documento; }
    const QString& documento() const { return m_documento; }
    // The UF of a state registration.
    void setComplemento(const QString& complemento) { m_complemento = complemento; }

    // True when the document is valid; otherwise msgErro() tells why.
    bool valida();
    const QString& msgErro() const { return m_msgErro; }

private:
    int m_tipo = CPF;
    QString m_documento;
    QString m_complemento;
    QString m_msgErro;
};

// Sets the validator's kind and document and, when the document is invalid, shows the reason in a
// warning titled "Atenção".
void ValidaDocumento(ValidadorDocumento& validador, int tipo, const QString& documento);

// A phone number as stores write it: digits with the usual separators (spaces, "-", ".", "/",
// parentheses, a leading "+"), at least 8 digits. Letters and other signs are refused.
bool TelefoneValido(const QString& telefone);
