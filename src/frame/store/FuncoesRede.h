#pragma once
#include <QString>
#include <atomic>
#include <functional>

class QLabel;

// The operations that reach outside the store's database: the address of a postal code (CEP),
// a product picture from a web link, and the upload of a picture to the image server. They block
// the screen while the network answers. Addresses and accounts are settings of Configuracao
// (dsUrlCEP; dsFTPImagens, dsUsuarioFTPImagens, dsSenhaFTPImagens, dsUrlImagens) and of the
// login state (the proxy). The picture server's password is kept encrypted (zv::segredos).

// The program-wide online flag: off at start, set by the internet-connection check that the login
// starts (a real request to public sites); on while the last check reached one. The screens that
// need the internet (CEP look-up, maps, e-mails) read it; the main window's TFormPrincipal::Online
// is the same flag.
std::atomic<bool>& InternetConectada();

// The address found for a CEP: upper case, "+" in place of blanks as the service sends them.
struct TEnderecoCEP {
    QString uf;
    QString cidade;
    QString bairro;
    QString logradouro; // street type, a blank and the street name
};

// Fills `endereco` when the service finds the code; leaves it unchanged otherwise (an empty code,
// a failed request even through the store's proxy, or an answer without the full address).
void BuscaCEP(const QString& cep, TEnderecoCEP& endereco);
// Fills the address from the service's answer ("resultado=1&resultado_txt=…&uf=…&cidade=…"):
// false and unchanged when fewer than five values follow the result pair.
bool LeRespostaCEP(const QByteArray& resposta, TEnderecoCEP& endereco);
// Replaces every "%XX" escape of the text by its letter.
QString DecodificaTextoCEP(const QString& texto);
// The letter of one escape such as "%E3" ("Ã"): the Latin-1 character, upper case.
QString DecodificaEscapeCEP(const QString& escape);

// Shows the picture found at an http or https link (redirects followed); an empty link clears
// it. Something received that is not a picture, or a failed download, clears the picture and
// raises "Erro ao carregar o link da imagem".
bool CarregaImagemLink(QLabel* imagem, const QString& link);

// Lets the user pick a JPEG file, uploads it to folder `pasta` of the image server under
// `prefixo` + a random number + the file name (blanks as "_", without accents) and answers its
// web link in `link`; `link` stays empty when the user cancels. Network errors reach the caller.
void EnviaImagemFTP(const QString& pasta, const QString& prefixo, QString& link);
// The same with the file already chosen.
void EnviaImagemFTP(const QString& pasta, const QString& prefixo, const QString& arquivo, QString& link);
// What asks for the picture file (a file dialog; an empty function restores it); tests replace
// it. An empty answer cancels.
void DefineEscolhaImagem(std::function<QString()> escolha);
