#pragma once
#include "platform/core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

// Fixed-width fields of CNAB files: a line is built left to right from texts, numbers, amounts
// and dates; fields are read back by their 1-based positions.
namespace zv::boletos::cnab {

// Upper-case ASCII without accents; any other character becomes a blank.
QString textoCnab(const QString& texto);
QString soDigitosCnab(const QString& texto);

class Linha {
public:
    // Text aligned left, cut or filled with blanks.
    Linha& a(const QString& texto, int tamanho);
    // Digits aligned right, filled with zeros (the last `tamanho` digits kept).
    Linha& n(const QString& digitos, int tamanho);
    Linha& n(qint64 numero, int tamanho);
    // A CPF or CNPJ: its digits and letters (an alphanumeric CNPJ keeps them, in capitals) aligned
    // right, filled with zeros, as the numeric field it replaces.
    Linha& documento(const QString& cpfCnpj, int tamanho);
    // An amount without separator, `casas` decimals.
    Linha& v(zv::Currency valor, int tamanho, int casas = 2);
    // A date "ddMMyy" (tamanho 6) or "ddMMyyyy" (8); zeros when invalid.
    Linha& d(const QDate& data, int tamanho);
    Linha& brancos(int tamanho);
    Linha& zeros(int tamanho);
    // A piece built apart (a bank's own block of fields); throws zv::Erro when it is not
    // `tamanho` wide, so that no field after it moves.
    Linha& junta(const Linha& trecho, int tamanho);
    int tamanho() const { return int(m_texto.size()); }
    const QString& texto() const { return m_texto; }
    // The line; throws zv::Erro when its width is not `largura`.
    QByteArray fecha(int largura) const;

private:
    QString m_texto;
};

// The field at positions inicio..fim (1-based, inclusive) of a line.
QString campo(const QByteArray& linha, int inicio, int fim);
// An amount field: blanks or zeros give 0; none when the field holds anything but digits and
// surrounding blanks (a field that cannot be read is never taken as zero).
std::optional<zv::Currency> valorCampo(const QByteArray& linha, int inicio, int fim, int casas = 2);
// A date field "ddMMyy" or "ddMMyyyy": blanks or zeros give an invalid date (no date); none when
// the field holds anything but digits or is not a day of the calendar.
std::optional<QDate> dataCampo(const QByteArray& linha, int inicio, int fim);

} // namespace zv::boletos::cnab
